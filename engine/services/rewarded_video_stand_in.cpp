/*
 * Builds and runs the screen that stands in for a rewarded video. Show creates the object tree,
 * fixes the end time on the scene's real-time clock and connects both buttons to the component.
 * Update then redraws the countdown and the claim button's state from that end time. Claim and
 * Close both lead to Finish, which requests the screen's removal and raises Finished a single
 * time.
 */
#include "engine/services/rewarded_video_stand_in.hpp"

#include <cmath>

#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/panel_layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace fl {
namespace {

constexpr float kPanelWidth = 480.f;
constexpr float kPanelHeight = 620.f;
constexpr float kButtonWidth = 360.f;
constexpr float kButtonHeight = 76.f;
const Color kLight{0.93f, 0.94f, 0.97f, 1.f};

// A button `bottom` units above the panel's bottom edge, drawn as a coloured plate with its label.
UiButton& AddButton(Scene& scene, const std::string& name, Transform& parent, const std::string& label,
                    float bottom, const Color& color) {
  RectTransform& rect = AddRect(scene, name, parent);
  // Anchors and pivot all sit at the bottom centre, so `bottom` runs from the panel's lower edge
  // to the button's lower edge. With a height of 76, Close at 34 ends at 110 and Claim at 130
  // starts 20 units above it.
  rect.anchorMin = {0.5f, 0.f};
  rect.anchorMax = {0.5f, 0.f};
  rect.pivot = {0.5f, 0.f};
  rect.anchoredPosition = {0.f, bottom};
  rect.sizeDelta = {kButtonWidth, kButtonHeight};
  UiImage& plate = rect.GetObject().AddComponent<UiImage>();
  plate.SetColor(color);
  UiButton& button = rect.GetObject().AddComponent<UiButton>();
  button.targetGraphic = &plate;

  RectTransform& text = AddRect(scene, "Label", rect.GetObject().GetTransform());
  text.Stretch({0.f, 0.f}, {1.f, 1.f});
  AddLabel(text, label, 30.f, Color::White);
  return button;
}

}  // namespace

RewardedVideoStandIn& RewardedVideoStandIn::Show(Scene& scene, std::string_view placement,
                                                 float videoSeconds) {
  Object& root = scene.CreateObject(kObjectName);
  scene.KeepAcrossLoads(root);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.matchWidthOrHeight = 0.5f;
  root.AddComponent<RectTransform>();

  // The shade covers the whole screen and takes every press, so nothing behind it is reached.
  RectTransform& shade = AddRect(scene, "Shade", root.GetTransform());
  shade.Stretch({0.f, 0.f}, {1.f, 1.f});
  shade.GetObject().AddComponent<UiImage>().SetColor({0.f, 0.f, 0.f, 0.88f});

  RectTransform& panel = AddRect(scene, "Panel", shade.GetObject().GetTransform());
  panel.sizeDelta = {kPanelWidth, kPanelHeight};
  UiImage& panelImage = panel.GetObject().AddComponent<UiImage>();
  panelImage.SetColor({0.11f, 0.13f, 0.2f, 1.f});
  panelImage.raycastTarget = false;

  Transform& inside = panel.GetObject().GetTransform();
  AddLabel(AddPanelRow(scene, "Title", inside, 30.f, 50.f), "Rewarded video", 38.f, {1.f, 0.82f, 0.35f, 1.f});
  AddLabel(AddPanelRow(scene, "Placement", inside, 88.f, 36.f), std::string(placement), 24.f,
           {0.75f, 0.85f, 1.f, 1.f});
  RectTransform& video = AddPanelRow(scene, "Video", inside, 145.f, 200.f);
  UiImage& screen = video.GetObject().AddComponent<UiImage>();
  screen.SetColor({0.03f, 0.04f, 0.07f, 1.f});
  screen.raycastTarget = false;
  RectTransform& countdown = AddRect(scene, "Countdown", video.GetObject().GetTransform());
  countdown.Stretch({0.f, 0.f}, {1.f, 1.f});
  AddLabel(AddPanelRow(scene, "Hint", inside, 360.f, 30.f), "Watch to the end to earn the reward", 20.f,
           {0.7f, 0.72f, 0.78f, 1.f});

  auto& standIn = root.AddComponent<RewardedVideoStandIn>();
  standIn.placement_ = std::string(placement);
  // A fixed end time needs no per-frame subtraction: shown at 100 s with a 3 s video, it ends at
  // 103 s however long the frames take.
  standIn.endsAt_ = scene.GetClock().RealTime() + videoSeconds;
  standIn.countdown_ = &AddLabel(countdown, "", 34.f, kLight);
  standIn.claimButton_ =
      &AddButton(scene, "Claim Reward Button", inside, "Claim reward", 130.f, {0.2f, 0.62f, 0.32f, 1.f});
  standIn.claimButton_->onClick.Add(&standIn, &RewardedVideoStandIn::Claim);
  AddButton(scene, "Close Button", inside, "Close", 34.f, {0.36f, 0.38f, 0.44f, 1.f})
      .onClick.Add(&standIn, &RewardedVideoStandIn::Close);
  // Both pointers must be set before this call, which dereferences them. It fills the empty
  // countdown label and sets the claim button's state without waiting for the first Update.
  standIn.Refresh();
  return standIn;
}

float RewardedVideoStandIn::SecondsLeft() const {
  // Subtracted as doubles and narrowed afterwards, so a large clock value doesn't cost the small
  // difference its precision.
  const double left = endsAt_ - GetScene().GetClock().RealTime();
  return left > 0.0 ? static_cast<float>(left) : 0.f;
}

void RewardedVideoStandIn::Claim() {
  // Checked here as well as through the button's state, because Claim is public and can be called
  // directly.
  if (CanClaim()) Finish(RewardedVideoOutcome::Rewarded);
}

void RewardedVideoStandIn::Close() {
  Finish(RewardedVideoOutcome::Closed);
}

void RewardedVideoStandIn::Update() {
  Refresh();
}

void RewardedVideoStandIn::Refresh() {
  const float left = SecondsLeft();
  // Rounded up, so 2.1 s left reads "3 s" and 0.2 s reads "1 s"; the text never shows 0 while the
  // claim is still locked.
  countdown_->SetText(left > 0.f ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                 : "Reward ready");
  claimButton_->SetInteractable(left <= 0.f);
}

void RewardedVideoStandIn::Finish(RewardedVideoOutcome outcome) {
  // The object outlives this call until the end of the frame, so a second press can still arrive;
  // the first outcome stands. The flag is set before Finished is raised, so a listener that calls
  // Close does not raise it again.
  if (finished_) return;
  finished_ = true;
  GetScene().Destroy(GetObject());
  Finished.Invoke(outcome);
}

}  // namespace fl

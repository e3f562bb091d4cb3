/*
 * Builds a popup in code when the preference store reports a damaged file that it moved aside. The
 * shade is the root object: it carries the dimming image, the notice component and the button, and
 * the panel with its labels hangs beneath it. A tap therefore runs Close, which destroys the shade
 * and everything under it.
 */
#include "game/ui/saved_progress_notice.hpp"

#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/panel_layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace fl {
namespace {

constexpr float kPanelWidth = 480.f;
constexpr float kPanelHeight = 400.f;
// At the body's font size about this many characters of a path fit the panel's width.
constexpr std::size_t kPathLineChars = 40;

// A label `top` units below the panel's top edge.
UiText& AddText(Scene& scene, const std::string& name, Transform& parent, const std::string& text, float size,
                float top, float height, const Color& color) {
  return AddLabel(AddPanelRow(scene, name, parent, top, height), text, size, color);
}

}  // namespace

Object& SavedProgressNotice::Show(Canvas& canvas, const std::filesystem::path& keptAt) {
  Scene& scene = canvas.GetScene();
  // A full-screen shade that catches every tap while the notice is up, and closes it.
  RectTransform& shade = AddRect(scene, "Saved Progress Notice", canvas.GetObject().GetTransform());
  shade.Stretch({0.f, 0.f}, {1.f, 1.f});
  UiImage& shadeImage = shade.GetObject().AddComponent<UiImage>();
  shadeImage.SetColor({0.f, 0.f, 0.f, 0.65f});
  // Added before the button, whose click handler needs the component's address.
  auto& notice = shade.GetObject().AddComponent<SavedProgressNotice>();
  shade.GetObject().AddComponent<UiButton>().onClick.Add(&notice, &SavedProgressNotice::Close);

  RectTransform& panel = AddRect(scene, "Panel", shade.GetObject().GetTransform());
  panel.sizeDelta = {kPanelWidth, kPanelHeight};
  UiImage& panelImage = panel.GetObject().AddComponent<UiImage>();
  panelImage.SetColor({0.13f, 0.15f, 0.22f, 1.f});
  // The panel takes no raycasts, so a tap on it reaches the shade behind and closes the notice
  // like a tap beside it.
  panelImage.raycastTarget = false;

  Transform& inside = panel.GetObject().GetTransform();
  const Color light{0.93f, 0.94f, 0.97f, 1.f};
  AddText(scene, "Title", inside, "Saved progress was damaged", 30.f, 28.f, 40.f, {1.f, 0.82f, 0.35f, 1.f});
  AddText(scene, "Message", inside,
          "It could not be read, so the game starts\nagain from the first level.\n\nThe damaged file was "
          "kept at:",
          21.f, 90.f, 120.f, light);
  AddText(scene, "Path", inside, WrapPath(keptAt.string(), kPathLineChars), 19.f, 215.f, 110.f,
          {0.75f, 0.85f, 1.f, 1.f});
  // The top is 400 - 50 = 350, which leaves 20 units under the 30-unit label.
  AddText(scene, "Close Hint", inside, "Tap to close", 19.f, kPanelHeight - 50.f, 30.f,
          {0.7f, 0.72f, 0.78f, 1.f});
  return shade.GetObject();
}

void SavedProgressNotice::Close() {
  GetScene().Destroy(GetObject());
}

void ShowSavedProgressNoticeIfDamaged(Scene& scene) {
  const PreferenceStoreOpening opening = scene.Systems().Resolve<PreferenceStore>().Opening();
  // An empty path means that no file was moved aside.
  if (opening.movedAsideTo.empty()) return;
  if (Canvas* canvas = scene.FindObjectOfType<Canvas>())
    SavedProgressNotice::Show(*canvas, opening.movedAsideTo);
}

std::string WrapPath(const std::string& path, std::size_t maxChars) {
  std::string wrapped;
  std::size_t lineStart = 0;
  // `maxChars` must be at least 1, or a cut may not move forward. With 8, "/home/user/save"
  // becomes "/home/", "user/" and "save"; a rest of exactly `maxChars` stays on one line.
  while (path.size() - lineStart > maxChars) {
    // Break after the last '/' that keeps the line short enough, else in the middle of a long name.
    std::size_t cut = path.rfind('/', lineStart + maxChars - 1);
    // A slash before `lineStart` belongs to an earlier line, and one right at it would leave a
    // line holding only that slash, so both count as not found. "abcdefghij" with 8 is then cut
    // into "abcdefgh" and "ij".
    cut = (cut == std::string::npos || cut <= lineStart) ? lineStart + maxChars : cut + 1;
    wrapped += path.substr(lineStart, cut - lineStart) + "\n";
    lineStart = cut;
  }
  return wrapped + path.substr(lineStart);
}

}  // namespace fl

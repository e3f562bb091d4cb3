/*
 * Drives one tab button: Awake wires the click, OnEnable decides between the locked and the open
 * look, and ShowLocked applies it to whichever widgets are set. A click clears the badge and
 * raises OnClicked; nothing here opens a screen or selects the tab, which is left to the event's
 * listeners and to callers of SetSelected.
 */
#include "game/ui/bottom_menu_tab.hpp"

#include <string>

#include "engine/scene/object.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/levels/gameplay_control_service.hpp"

namespace fl {

namespace {
constexpr const char* kNotImplementedCaption = "未开";
constexpr const char* kLockedCaptionPrefix = "级. ";
}  // namespace

void BottomMenuTab::Awake() {
  if (!button) button = GetComponent<UiButton>();
  if (notificationObject) notificationObject->SetActive(false);
  if (notImplemented) {
    wasLocked_ = true;
  } else if (button) {
    button->onClick.Add(this, &BottomMenuTab::OnButtonClicked);
  }
}

void BottomMenuTab::OnEnable() {
  if (notImplemented) {
    ShowLocked(true, kNotImplementedCaption);
    return;
  }
  // unlockLevel is compared with a level index and shown one higher: with 4, index 3 is locked
  // under a caption ending in 5 and index 4 is open. The default of -1, like 0, never locks.
  const bool locked = unlockLevel > 0 && GameplayControlService::CurrentLevelIndex() < unlockLevel;
  wasLocked_ = locked;
  ShowLocked(locked, locked ? kLockedCaptionPrefix + std::to_string(unlockLevel + 1) : buttonName);
}

void BottomMenuTab::ShowLocked(bool locked, const std::string& caption) {
  if (buttonIcon) buttonIcon->GetObject().SetActive(!locked);
  if (lockIconObject) lockIconObject->SetActive(locked);
  if (button) button->SetInteractable(!locked);
  if (buttonImage) buttonImage->SetColor(locked ? lockButtonColor : Color::White);
  if (nameLabel) nameLabel->SetText(caption);
}

void BottomMenuTab::OnButtonClicked() {
  SetNotificationState(false, 0);
  OnClicked.Invoke(*this);
}

void BottomMenuTab::SetSelected(bool selected) {
  // A move still running is killed first, or two tweens would write the same y.
  tween_.Kill();
  if (movingTransform) {
    RectTransform* moving = movingTransform;
    tween_ = Tween::Float(
                 *moving, [moving] { return moving->anchoredPosition.y; },
                 [moving](float y) { moving->anchoredPosition.y = y; },
                 selected ? selectedHeight : defaultHeight, kSelectionDuration)
                 .SetEase(EaseType::OutCubic);
  }
  if (buttonImage) buttonImage->SetSprite(selected ? selectedSprite : defaultSprite);
}

void BottomMenuTab::SetNotificationState(bool state, int count) {
  if (notificationObject) notificationObject->SetActive(state);
  if (notificationLabel) notificationLabel->SetText(std::to_string(count));
}

}  // namespace fl

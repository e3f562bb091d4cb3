#pragma once

#include <memory>
#include <string>

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/tween_runner.hpp"

namespace fl {

class Object;
class RectTransform;
class ScreenBase;
class UiButton;
class UiImage;
class UiText;

// One tab of the bottom menu: opens its screen, rises while selected, and stays locked (padlock, level
// caption) until the player reaches its unlock level. Locks are evaluated each time the tab is enabled.
class BottomMenuTab : public Component {
 public:
  static constexpr float kSelectionDuration = 0.2f;

  Event<BottomMenuTab&> OnClicked;

  UiButton* button = nullptr;
  RectTransform* movingTransform = nullptr;
  float defaultHeight = 0.f;
  float selectedHeight = 20.f;
  UiImage* buttonImage = nullptr;
  UiImage* buttonIcon = nullptr;
  std::shared_ptr<Sprite> defaultSprite;
  std::shared_ptr<Sprite> selectedSprite;
  ScreenBase* screen = nullptr;
  UiButton* closeButton = nullptr;
  std::string buttonName;
  UiText* nameLabel = nullptr;
  Object* lockIconObject = nullptr;
  Color lockButtonColor{0.55f, 0.55f, 0.6f, 1.f};
  int unlockLevel = -1;
  Object* notificationObject = nullptr;
  UiText* notificationLabel = nullptr;
  bool notImplemented = false;

  ScreenBase* Screen() const { return screen; }
  void SetScreen(ScreenBase* value) { screen = value; }
  UiButton* CloseButton() const { return closeButton; }
  bool WasLocked() const { return wasLocked_; }

  void SetSelected(bool selected);
  void SetNotificationState(bool state, int count);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnButtonClicked();
  void ShowLocked(bool locked, const std::string& caption);

  TweenHandle tween_;
  bool wasLocked_ = false;
};

}  // namespace fl

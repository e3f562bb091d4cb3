#pragma once

#include <memory>

#include "engine/input/input_event.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace fl {

class UiImage;

// An on-screen fight button: a press posts one attack request (holding does not repeat it), or holds the
// block until the release. Disabling the button counts as a release, so a block never sticks. `key` works the
// button from a keyboard for desktop play, only while the button is shown, as a finger would.
class PlayerInputButton : public Component, public PointerHandler {
 public:
  UiImage* image = nullptr;
  std::shared_ptr<Sprite> normalSprite;
  std::shared_ptr<Sprite> pressedSprite;
  bool attackButton = true;
  Key key = Key::Unknown;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Press();
  void Release();
};

}  // namespace fl

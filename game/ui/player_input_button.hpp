#pragma once

#include <memory>

#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace fl {

class UiImage;

// An on-screen fight button: a press posts one attack request (holding does not repeat it), or holds the
// block until the release. Disabling the button counts as a release, so a block never sticks.
class PlayerInputButton : public Component, public PointerHandler {
 public:
  UiImage* image = nullptr;
  std::shared_ptr<Sprite> normalSprite;
  std::shared_ptr<Sprite> pressedSprite;
  bool attackButton = true;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  void OnDisable() override;

 private:
  void Release();
};

}  // namespace fl

#pragma once

#include "engine/scene/component.hpp"

namespace fl {

class CanvasGroup;

// A group that fades out stops taking input: interactable and blocking exactly while its alpha > 0.01.
class CanvasGroupAlpha : public Component {
 public:
  static constexpr float kVisibleAlpha = 0.01f;
  CanvasGroup* canvasGroup = nullptr;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace fl

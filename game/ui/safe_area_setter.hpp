#pragma once

#include "engine/core/rect.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class RectTransform;

// Keeps its rect transform spanning the screen's safe area, re-applied on the frame after it changes.
class SafeAreaSetter : public Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  RectTransform* rect_ = nullptr;
  Rect lastSafeArea_{0.f, 0.f, -1.f, -1.f};
};

}  // namespace fl

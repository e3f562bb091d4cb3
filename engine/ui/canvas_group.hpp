#pragma once

#include "engine/scene/component.hpp"

namespace fl {

class Object;

// Fades a UI subtree and switches its input off: the alphas of nested groups multiply, and a group that is
// not interactable (or does not block raycasts) makes its whole subtree so.
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;

  float Alpha() const { return alpha; }
  void SetAlpha(float value) { alpha = value; }

  // The combined effect of every enabled group on `object` and its ancestors.
  struct Effect {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const Object& object);
  // Adds this object's own groups to `effect`.
  static void Apply(const Object& object, Effect& effect);
};

}  // namespace fl

#pragma once

namespace fl::physics {

class Collider;

// Implemented by components (next to fl::Component) that want the trigger contacts of their object's
// colliders. `other` is the collider on the other side of the contact. Only components that are active and
// enabled at the time hear about it; an object being deactivated or destroyed hears nothing more.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;

  // Once when a contact starts: during the physics step after FixedUpdate.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // Once when it ends: during the physics step when the two separate (or one stops being a trigger pair), at
  // once when either collider is disabled, its object deactivated or destroyed.
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace fl::physics

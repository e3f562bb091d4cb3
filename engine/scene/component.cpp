/*
 * Reaches the transform, scene and creation order through the owning object, which must be set
 * first; a changed enabled flag takes effect through that object's activation pass.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/object.hpp"

namespace fl {

Transform& Component::GetTransform() const {
  return object_->GetTransform();
}

Scene& Component::GetScene() const {
  return object_->GetScene();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->RefreshActivation();
}

CreationOrder Component::Order() const {
  return {object_->order_, order_};
}

bool Component::IsActiveAndEnabled() const {
  return live_;
}

}  // namespace fl

/*
 * Records the local pose of a transform and its ancestors and later tells whether any of it
 * differs. Capture stores the chain from the transform upwards, and Matches walks it in that same
 * order.
 */
#include "engine/physics/transform_snapshot.hpp"

#include "engine/scene/transform.hpp"

namespace fl::physics {

void TransformSnapshot::Capture(const Transform& transform) {
  levels_.clear();
  for (const Transform* at = &transform; at; at = at->Parent()) {
    levels_.push_back({at, at->LocalPosition(), at->LocalRotation(), at->LocalScale()});
  }
  epoch_ = Transform::ChangeEpoch();
}

bool TransformSnapshot::Matches(const Transform& transform) const {
  // Comes before the epoch test, which says nothing about which transform was captured.
  if (levels_.empty() || levels_.front().transform != &transform) return false;
  if (epoch_ == Transform::ChangeEpoch()) return true;
  // A level's pointer is compared before it is read, so a stale ancestor is never touched.
  const Transform* at = &transform;
  for (const Level& level : levels_) {
    if (at != level.transform) return false;
    if (at->LocalPosition() != level.position || at->LocalRotation() != level.rotation ||
        at->LocalScale() != level.scale) {
      return false;
    }
    at = at->Parent();
  }
  // A parent left over means the old root has since been attached to something.
  if (at != nullptr) return false;
  // The full walk found no difference, so later calls can take the short path again.
  epoch_ = Transform::ChangeEpoch();
  return true;
}

}  // namespace fl::physics

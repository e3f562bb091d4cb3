/*
 * Remembers scales, positions and colors as they were when first asked for, and returns that first
 * reading until ForgetDead drops it with its owner.
 */
#include "engine/feedback/rest_values.hpp"

#include <algorithm>

#include "engine/scene/object.hpp"

namespace fl {

// The reference holds only until the next pose is added or erased, since the vector may move its
// elements.
RestValues::Pose& RestValues::PoseOf(Object& object) {
  for (Pose& pose : poses_) {
    if (pose.object.Get() == &object) return pose;
  }
  return poses_.emplace_back(Pose{Handle<Object>(&object), std::nullopt, std::nullopt});
}

glm::vec3 RestValues::Scale(Object& object) {
  Pose& pose = PoseOf(object);
  // Scale and position are captured separately, so asking for one does not fix the other.
  if (!pose.scale) pose.scale = object.GetTransform().LocalScale();
  return *pose.scale;
}

glm::vec3 RestValues::Position(Object& object) {
  Pose& pose = PoseOf(object);
  if (!pose.position) pose.position = object.GetTransform().LocalPosition();
  return *pose.position;
}

Color RestValues::Of(const ColorSlot& slot) {
  for (const auto& [known, color] : colors_) {
    if (known == slot) return color;
  }
  return colors_.emplace_back(slot, slot.Get()).second;
}

void RestValues::ForgetDead() {
  std::erase_if(poses_, [](const Pose& pose) { return !pose.object.Alive(); });
  std::erase_if(colors_, [](const auto& entry) { return !entry.first.Alive(); });
}

}  // namespace fl

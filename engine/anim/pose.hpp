#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/human_bone.hpp"

namespace fl {

// A bone's local rotation and position relative to its parent bone.
struct BonePose {
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 position{0.f};
};

// Local poses of every humanoid bone. Fixed size, so sampling and blending never allocate.
struct Pose {
  std::array<BonePose, kHumanBoneCount> bones{};

  BonePose& operator[](HumanBone bone) { return bones[BoneIndex(bone)]; }
  const BonePose& operator[](HumanBone bone) const { return bones[BoneIndex(bone)]; }
};

// out = a blended toward b by t (0: a, 1: b), bone by bone; rotations by the shorter arc. `out` may be a or
// b.
void BlendPoses(const Pose& a, const Pose& b, float t, Pose& out);
// As above for the bones in `mask` only; the others keep out's values.
void BlendPoses(const Pose& a, const Pose& b, float t, const BoneMask& mask, Pose& out);

}  // namespace fl

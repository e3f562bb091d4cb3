/*
 * Blends two poses bone by bone, over the whole rig or just the bones a mask selects.
 */
#include "engine/anim/pose.hpp"

#include "engine/anim/slerp.hpp"

namespace fl {

namespace {

BonePose Blend(const BonePose& a, const BonePose& b, float t) {
  return {Slerp(a.rotation, b.rotation, t), a.position + (b.position - a.position) * t};
}

}  // namespace

void BlendPoses(const Pose& a, const Pose& b, float t, Pose& out) {
  // Each blended bone is complete before it is stored, which is what lets `out` be a or b.
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) out.bones[i] = Blend(a.bones[i], b.bones[i], t);
}

void BlendPoses(const Pose& a, const Pose& b, float t, const BoneMask& mask, Pose& out) {
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    if (mask.test(i)) out.bones[i] = Blend(a.bones[i], b.bones[i], t);
  }
}

}  // namespace fl

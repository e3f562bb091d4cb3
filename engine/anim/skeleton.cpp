/*
 * Finds a character's bone objects by name, caches them with their local poses as the rest pose,
 * and writes poses onto them. The public methods go through FindBones, so the cache fills on first
 * use even if that comes before Awake. After that the tree is not searched again until
 * RecordRestPose clears found_.
 */
#include "engine/anim/skeleton.hpp"

#include <string_view>

#include "engine/scene/transform.hpp"

namespace fl {

namespace {

// Depth first, in child order: the first object bearing a bone's name is that bone.
void CollectBones(const Transform& at, std::array<Transform*, kHumanBoneCount>& bones) {
  for (Transform* child : at.Children()) {
    if (const auto bone = FindHumanBone(child->GetObject().Name())) {
      Transform*& slot = bones[BoneIndex(*bone)];
      if (!slot) slot = child;
    }
    // Searched even when the child is a bone or a duplicate name, since further bones hang below
    // it.
    CollectBones(*child, bones);
  }
}

}  // namespace

Transform* Skeleton::GetBoneTransform(HumanBone bone) const {
  FindBones();
  return bones_[BoneIndex(bone)];
}

const Pose& Skeleton::RestPose() const {
  FindBones();
  return rest_;
}

void Skeleton::ApplyPose(const Pose& pose) const {
  FindBones();
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    Transform* bone = bones_[i];
    if (!bone) continue;
    const BonePose& target = pose.bones[i];
    if (bone->LocalRotation() != target.rotation) bone->SetLocalRotation(target.rotation);
    if (bone->LocalPosition() != target.position) bone->SetLocalPosition(target.position);
  }
}

void Skeleton::RecordRestPose() {
  // Whatever pose the bones hold at this moment becomes the rest pose, including one written by
  // ApplyPose.
  found_ = false;
  FindBones();
}

void Skeleton::Awake() {
  FindBones();
}

void Skeleton::FindBones() const {
  if (found_) return;
  found_ = true;
  bones_.fill(nullptr);
  CollectBones(GetTransform(), bones_);
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    rest_.bones[i] =
        bones_[i] ? BonePose{bones_[i]->LocalRotation(), bones_[i]->LocalPosition()} : BonePose{};
  }
}

}  // namespace fl

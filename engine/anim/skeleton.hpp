#pragma once

#include <array>

#include "engine/anim/human_bone.hpp"
#include "engine/anim/pose.hpp"
#include "engine/scene/component.hpp"

namespace fl {

// The humanoid rig of a character: its bone objects, found among the object's descendants by their bone
// names (HumanBoneName), and their rest pose (the local rotations and positions they had when found).
// Clips pose the bones; meshes hung on them follow.
class Skeleton : public Component {
 public:
  // nullptr when the rig has no such bone.
  Transform* GetBoneTransform(HumanBone bone) const;
  const Pose& RestPose() const;
  // Writes a pose's rotations to every bone and the hips' position.
  void ApplyPose(const Pose& pose) const;

 protected:
  void Awake() override;

 private:
  void FindBones() const;

  mutable std::array<Transform*, kHumanBoneCount> bones_{};
  mutable Pose rest_;
  mutable bool found_ = false;
};

}  // namespace fl

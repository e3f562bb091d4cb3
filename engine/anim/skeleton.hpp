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
  // Bones the rig lacks keep identity rotations and zero positions here.
  const Pose& RestPose() const;
  // Writes a pose (every bone's full local pose: start one from RestPose()) to the bones: the rotations and
  // the hips' position, and any other position the pose moves, so a limb that was moved and is back at rest
  // goes back too. Values a bone already has are not written again.
  void ApplyPose(const Pose& pose) const;
  // Finds the bones again and takes their local poses as they are now as the rest pose, for code that
  // reshapes the rig after the skeleton woke (a look that widens the shoulders).
  void RecordRestPose();

 protected:
  void Awake() override;

 private:
  void FindBones() const;

  mutable std::array<Transform*, kHumanBoneCount> bones_{};
  mutable Pose rest_;
  mutable bool found_ = false;
};

}  // namespace fl

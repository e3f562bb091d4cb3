#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fl {

// The bones of the humanoid rig. Each bone is an object of the character's tree named by HumanBoneName.
enum class HumanBone : std::uint8_t {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightShoulder,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
};

inline constexpr std::size_t kHumanBoneCount = 19;

// A set of bones (a layer's mask): bit i is HumanBone i.
using BoneMask = std::bitset<kHumanBoneCount>;

// "hips", "spine", "chest", "neck", "head", "leftShoulder", "leftUpperArm", "leftLowerArm", "leftHand",
// the same for "right...", "leftUpperLeg", "leftLowerLeg", "leftFoot" and the same for "right...": the names
// content uses and the names of the rig's bone objects.
std::string_view HumanBoneName(HumanBone bone);
std::optional<HumanBone> FindHumanBone(std::string_view name);
// The bone this one hangs from in the rig; none for the hips.
std::optional<HumanBone> HumanBoneParent(HumanBone bone);

inline constexpr std::size_t BoneIndex(HumanBone bone) {
  return static_cast<std::size_t>(bone);
}

}  // namespace fl

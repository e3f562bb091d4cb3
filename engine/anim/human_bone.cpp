/*
 * Ties each humanoid bone to its content name and its parent through one constant table. Name and
 * parent lookups index the table by bone number, while the search by name scans it and turns the
 * matching row number back into a bone.
 */
#include "engine/anim/human_bone.hpp"

#include <array>

namespace fl {

namespace {

struct BoneInfo {
  std::string_view name;
  std::optional<HumanBone> parent;
};

// The row number is the bone, so rows must keep the order of the HumanBone enumerators: "leftHand"
// is row 8 and HumanBone::LeftHand is 8. Swapping two rows would give both bones the wrong name
// and parent.
constexpr std::array<BoneInfo, kHumanBoneCount> kBones = {{
    {"hips", std::nullopt},
    {"spine", HumanBone::Hips},
    {"chest", HumanBone::Spine},
    {"neck", HumanBone::Chest},
    {"head", HumanBone::Neck},
    {"leftShoulder", HumanBone::Chest},
    {"leftUpperArm", HumanBone::LeftShoulder},
    {"leftLowerArm", HumanBone::LeftUpperArm},
    {"leftHand", HumanBone::LeftLowerArm},
    {"rightShoulder", HumanBone::Chest},
    {"rightUpperArm", HumanBone::RightShoulder},
    {"rightLowerArm", HumanBone::RightUpperArm},
    {"rightHand", HumanBone::RightLowerArm},
    {"leftUpperLeg", HumanBone::Hips},
    {"leftLowerLeg", HumanBone::LeftUpperLeg},
    {"leftFoot", HumanBone::LeftLowerLeg},
    {"rightUpperLeg", HumanBone::Hips},
    {"rightLowerLeg", HumanBone::RightUpperLeg},
    {"rightFoot", HumanBone::RightLowerLeg},
}};

}  // namespace

std::string_view HumanBoneName(HumanBone bone) {
  return kBones[BoneIndex(bone)].name;
}

// The match is exact and case-sensitive; an unknown or empty name gives nullopt.
std::optional<HumanBone> FindHumanBone(std::string_view name) {
  for (std::size_t i = 0; i < kBones.size(); ++i) {
    if (kBones[i].name == name) return static_cast<HumanBone>(i);
  }
  return std::nullopt;
}

std::optional<HumanBone> HumanBoneParent(HumanBone bone) {
  return kBones[BoneIndex(bone)].parent;
}

}  // namespace fl

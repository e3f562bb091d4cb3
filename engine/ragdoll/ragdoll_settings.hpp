#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/human_bone.hpp"
#include "engine/physics/joint.hpp"

namespace fl {

enum class RagdollShape : std::uint8_t { Capsule, Box, Sphere };

// One limb part: a rigid body that moves with `bone`. A capsule runs from the bone to `end` (the bone where
// the part ends); a box of `size` and a sphere sit at `center` (bone space), or midway to `end` when given.
struct RagdollBodySettings {
  HumanBone bone = HumanBone::Hips;
  std::optional<HumanBone> end;
  RagdollShape shape = RagdollShape::Capsule;
  float mass = 1.f;  // kilograms
  float radius = 0.1f;
  glm::vec3 size{0.2f};
  std::optional<glm::vec3> center;
};

// The joint at `bone`'s origin between its part and the part of the nearest bone above it that has one.
// `axis` (bone space) is the hinge axis or the cone's centre line; limits in degrees, 0 at the rest pose.
struct RagdollJointSettings {
  HumanBone bone = HumanBone::Spine;
  glm::vec3 axis{1.f, 0.f, 0.f};
  physics::JointLimits limits;
};

// How a humanoid falls as a ragdoll: content/ragdolls/<Name>.json.
struct RagdollSettings {
  std::vector<RagdollBodySettings> bodies;  // the first is the puppet's first body
  std::vector<RagdollJointSettings> joints;
  // Seconds over which the muscles that hold the animated pose give way after a kill (0: limp at once).
  float killTime = 0.3f;
  // Seconds over which the bones go over from the animated pose to the bodies after a kill.
  float fadeTime = 0.1f;
  // Seconds over which the bones blend back to the animated pose after a resurrection.
  float resurrectTime = 0.3f;
  float linearDrag = 0.f;
  float angularDrag = 0.5f;
  // A fallen ragdoll sleeps once its parts stay below these speeds (m/s, rad/s) for two seconds: parts
  // pressed against joint limits and the ground keep a slight tremble.
  float sleepSpeed = 0.3f;
  float sleepAngularSpeed = 1.5f;

  const RagdollBodySettings* BodyAt(HumanBone bone) const;
};

}  // namespace fl

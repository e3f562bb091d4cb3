#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/human_bone.hpp"
#include "engine/anim/pose.hpp"
#include "engine/ragdoll/ragdoll_settings.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class Object;
class Skeleton;
namespace physics {
class Joint;
class RigidBody;
}  // namespace physics

// The ragdoll of a humanoid (on the object that carries its Skeleton): a rigid body per limb part, tied by
// joints with anatomical limits, built from the settings when the puppet starts. While the character lives
// the bones follow the animation and the bodies wait outside the physics world, costing nothing. Killed, the
// bodies take over: they fall from the animated pose with its velocity, and each frame after the animator the
// bones follow them. The bodies live on objects under a child object named "Ragdoll".
class RagdollPuppet : public Component {
 public:
  enum class Mode : std::uint8_t {
    Animated,  // alive: the bones follow the animation; the bodies stand by, kinematic
    Dead,      // the bones follow the bodies (dynamic, or kinematic where they are in kinematic mode)
  };

  void SetSettings(std::shared_ptr<const RagdollSettings> settings);
  const RagdollSettings* Settings() const { return settings_.get(); }

  Mode GetMode() const { return mode_; }
  // Dead with the bodies held kinematic where they are.
  bool InKinematicMode() const { return mode_ == Mode::Dead && kinematicMode_; }
  // Blending back to the animated pose after a resurrection.
  bool Resurrecting() const { return resurrectLeft_ > 0.f; }

  // Goes limp with the settings' kill and fade times / with these. Dead already: a puppet in kinematic mode
  // goes dynamic again with these times; a falling one keeps falling.
  void Kill();
  void Kill(float killTime, float fadeTime);
  // Bodies out of the world again; the bones blend from where they lie back to the animated pose.
  void Resurrect();
  // A dead puppet's bodies stop where they are and hold still; a living puppet is kinematic already.
  void SetKinematicMode();
  // Moves the character (this object) to the pose, bodies and all, at once: nothing takes a velocity from
  // the jump and a falling ragdoll keeps falling, turned with the move.
  void Teleport(const glm::vec3& position, const glm::quat& rotation);

  // The body of the settings' first part (the hips); nullptr before the puppet is built or without bodies.
  physics::RigidBody* FirstBody();
  // The parts' bodies and joints, in settings order; empty before the puppet is built.
  const std::vector<physics::RigidBody*>& Bodies() const { return bodies_; }
  const std::vector<physics::Joint*>& Joints() const { return joints_; }
  // The bone each body follows / leads, parallel to Bodies().
  HumanBone BoneOf(std::size_t bodyIndex) const { return parts_[bodyIndex].bone; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Part {
    HumanBone bone;
    physics::RigidBody* body;
    glm::vec3 offset;  // of the body from its bone, in bone space; the body turns with the bone
  };
  struct WorldPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  };

  void Build();
  void EnterDeath(float killTime, float fadeTime);
  WorldPose BodyTarget(const Part& part) const;
  void RecordHistory(float deltaTime);
  // Dead: the animator's latest pose (or the last one seen, for bones it left alone) is kept for the muscles
  // and the fade; then the bones are put where the bodies lead them.
  void FollowBodies(float deltaTime);
  void BlendBackToAnimation(float deltaTime);
  Pose ReadLocals() const;
  void WriteLocals(const Pose& pose);
  void TakeAnimatedLocals();

  std::shared_ptr<const RagdollSettings> settings_;
  Skeleton* skeleton_ = nullptr;
  Object* container_ = nullptr;
  bool built_ = false;
  std::vector<Part> parts_;
  std::vector<physics::RigidBody*> bodies_;
  std::vector<physics::Joint*> joints_;
  std::array<Transform*, kHumanBoneCount> bones_{};

  Mode mode_ = Mode::Animated;
  bool kinematicMode_ = false;
  // The bodies' bone poses of the last two frames while animated, for the velocity at a kill.
  std::vector<WorldPose> previous_;
  std::vector<WorldPose> latest_;
  float latestDeltaTime_ = 0.f;
  int historyFrames_ = 0;
  // Dead: time since the kill, the kill's times, the animated locals and what the puppet wrote.
  float sinceKill_ = 0.f;
  float killTime_ = 0.f;
  float fadeTime_ = 0.f;
  Pose animated_;
  Pose frozen_;  // bones without a body keep their pose of the kill
  Pose written_;
  bool writtenValid_ = false;
  // Resurrecting: the pose the bones blend from and the time left.
  Pose fallen_;
  float resurrectLeft_ = 0.f;
};

}  // namespace fl

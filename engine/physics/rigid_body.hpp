#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"

namespace fl::physics {

class PhysicsWorld;
struct BodyState;

// Makes its object move under the scene's physics step: its solid colliders (those on the same object) are
// its shape, it falls under gravity and collides with static colliders and other bodies, and its pose is
// written to the object's transform after every step. A kinematic body instead follows its transform and
// pushes dynamic bodies out of its way. The body's origin is its object's origin. Needs the scene's
// PhysicsWorld, like colliders.
class RigidBody : public Component {
 public:
  // Kilograms. Throws std::invalid_argument for zero or less on a body that is not kinematic.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  // Throws std::invalid_argument when turning a body with a mass of zero or less dynamic.
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool isKinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // Per second: each step slows the velocity by the factor 1 / (1 + drag * step). Negative values clamp to 0.
  float LinearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // World metres per second; setting it wakes the body.
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // World radians per second about each axis; setting it wakes the body.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  // Newtons through the body's origin, acting over the next physics step (added up when called again).
  void AddForce(const glm::vec3& force);
  // Newton seconds through the body's origin, applied at once at the next physics step.
  void AddImpulse(const glm::vec3& impulse);

  // Puts the body and its object at a new pose at once: a kinematic body takes no velocity from the jump
  // (so it pushes nothing on the way), a dynamic one keeps the velocity it had.
  void Teleport(const glm::vec3& position, const glm::quat& rotation);

  // A body at rest stops being simulated until something touches or moves it: once it and all it touches
  // stayed below these speeds (metres and radians per second; defaults 0.8 and 1) for two seconds.
  float SleepSpeed() const { return sleepSpeed_; }
  float SleepAngularSpeed() const { return sleepAngularSpeed_; }
  void SetSleepSpeeds(float speed, float angularSpeed);
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void CheckMass(float mass, bool isKinematic) const;
  void SettingsChanged();

  PhysicsWorld* world_ = nullptr;  // set while in the world
  BodyState* state_ = nullptr;
  float mass_ = 1.f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float linearDrag_ = 0.f;
  float angularDrag_ = 0.05f;
  float sleepSpeed_ = 0.8f;
  float sleepAngularSpeed_ = 1.f;
  // Kept while the body is out of the world, and handed to it when it enters.
  glm::vec3 velocity_{0.f};
  glm::vec3 angularVelocity_{0.f};
  glm::vec3 pendingForce_{0.f};
  glm::vec3 pendingImpulse_{0.f};
};

}  // namespace fl::physics

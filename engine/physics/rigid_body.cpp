/*
 * Keeps a body's settings and motion in its own fields and passes them on to Bullet while the body
 * is in a world. Before the body enters, setters just store values; once world_ is set, setting
 * changes go through ApplySettings, and state_ gives direct access to Bullet's body for velocity,
 * pose and sleep. Forces and impulses gather in pending fields rather than going to Bullet here.
 */
#include "engine/physics/rigid_body.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/bullet/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace fl::physics {

void RigidBody::CheckMass(float mass, bool isKinematic) const {
  // Written as mass > 0 so that NaN is refused along with zero and negative values.
  if (isKinematic || mass > 0.f) return;
  throw std::invalid_argument("rigid body on " + GetObject().Name() +
                              ": a body that is not kinematic needs a mass of more than 0");
}

void RigidBody::SetMass(float mass) {
  // Checked before the field is written, so a throw leaves the old mass in place.
  CheckMass(mass, isKinematic_);
  mass_ = mass;
  SettingsChanged();
}

void RigidBody::SetKinematic(bool isKinematic) {
  CheckMass(mass_, isKinematic);
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  if (world_) world_->ApplySettings(*this, true);
}

void RigidBody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  SettingsChanged();
}

// Drag goes to Bullet at every step, as its damping depends on the step.
void RigidBody::SetLinearDrag(float drag) {
  linearDrag_ = std::max(drag, 0.f);
}

void RigidBody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.f);
}

void RigidBody::SetSleepSpeeds(float speed, float angularSpeed) {
  sleepSpeed_ = std::max(speed, 0.f);
  sleepAngularSpeed_ = std::max(angularSpeed, 0.f);
  SettingsChanged();
}

void RigidBody::SettingsChanged() {
  if (world_) world_->ApplySettings(*this, false);
}

glm::vec3 RigidBody::Velocity() const {
  // Bullet's value wins while state_ is set, because simulation changes it without updating
  // velocity_ here.
  return state_ ? FromBullet(state_->rigid->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  velocity_ = velocity;
  if (!state_) return;
  state_->rigid->setLinearVelocity(ToBullet(velocity));
  WakeUp();
}

glm::vec3 RigidBody::AngularVelocity() const {
  return state_ ? FromBullet(state_->rigid->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
  angularVelocity_ = velocity;
  if (!state_) return;
  state_->rigid->setAngularVelocity(ToBullet(velocity));
  WakeUp();
}

void RigidBody::AddForce(const glm::vec3& force) {
  // Two calls with (0, 10, 0) before a step leave (0, 20, 0) pending.
  pendingForce_ += force;
}

void RigidBody::AddImpulse(const glm::vec3& impulse) {
  pendingImpulse_ += impulse;
}

void RigidBody::Teleport(const glm::vec3& position, const glm::quat& rotation) {
  Transform& transform = GetTransform();
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  if (!state_) return;
  // Both of Bullet's poses jump, so the move is no motion; what the step later compares with is the new pose.
  const btTransform pose(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
  btRigidBody& rigid = *state_->rigid;
  rigid.setWorldTransform(pose);
  rigid.setInterpolationWorldTransform(pose);
  // Read back from the transform, not taken from the arguments, so both sides of the later
  // comparison carry the same rounding.
  state_->writtenPosition = transform.Position();
  state_->writtenRotation = transform.Rotation();
  state_->written = true;
  // One NaN or infinite coordinate makes the sum non-finite, so a body with left set stays out of
  // simulation until it gets a usable position.
  if (state_->left && std::isfinite(position.x + position.y + position.z)) {
    state_->left = false;
    // Forced because setActivationState does not replace DISABLE_SIMULATION or
    // DISABLE_DEACTIVATION.
    rigid.forceActivationState(isKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  }
  world_->impl_->world.updateSingleAabb(&rigid);
}

bool RigidBody::IsSleeping() const {
  if (!state_) return false;
  const int activation = state_->rigid->getActivationState();
  return activation == ISLAND_SLEEPING || activation == DISABLE_SIMULATION;
}

void RigidBody::WakeUp() {
  if (!state_ || isKinematic_ || state_->left) return;
  state_->rigid->activate(true);
}

void RigidBody::Sleep() {
  if (!state_ || isKinematic_) return;
  // Velocities are cleared first, so the body does not resume its old motion when woken.
  state_->rigid->setLinearVelocity(btVector3(0, 0, 0));
  state_->rigid->setAngularVelocity(btVector3(0, 0, 0));
  state_->rigid->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::OnEnable() {
  PhysicsWorld::Of(GetScene()).AddBody(*this);
}

void RigidBody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

}  // namespace fl::physics

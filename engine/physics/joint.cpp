/*
 * Stores how two rigid bodies are tied together and keeps the physics world informed of it.
 * Connecting checks the limits, stores a frame in each body's own space and has the world drop the
 * constraint it made from the old values; the world makes a new one in a later step. The anchors
 * are worked out from the two transforms at each call.
 */
#include "engine/physics/joint.hpp"

#include <stdexcept>

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace fl::physics {

namespace {

// The comparisons are negated so that a NaN limit throws as well. Connect calls this before it
// stores anything, so a throw leaves the joint as it was.
void CheckLimits(const Object& object, const JointLimits& limits) {
  const std::string where = "joint on " + object.Name();
  if (limits.kind == JointKind::Hinge && !(limits.lower <= limits.upper)) {
    throw std::invalid_argument(where + ": the lower hinge limit is above the upper one");
  }
  if (limits.kind == JointKind::ConeTwist &&
      !(limits.swingZ >= 0.f && limits.swingY >= 0.f && limits.twist >= 0.f)) {
    throw std::invalid_argument(where + ": cone and twist angles must be 0 or more");
  }
}

// A world pose seen from an object's pose (its scale left out, as bodies have none).
JointFrame LocalOf(const Transform& transform, const glm::vec3& worldPosition,
                   const glm::quat& worldRotation) {
  // Undoes the body's position, then its turn: for a body at (1, 0, 0) turned 90 degrees about Y,
  // the world point (1, 0, -1) becomes (1, 0, 0).
  const glm::quat inverse = glm::inverse(transform.Rotation());
  return {inverse * (worldPosition - transform.Position()), inverse * worldRotation};
}

}  // namespace

void Joint::Connect(RigidBody& connected, const JointFrame& ownFrame, const JointFrame& connectedFrame,
                    const JointLimits& limits) {
  CheckLimits(GetObject(), limits);
  connected_ = &connected;
  ownFrame_ = ownFrame;
  connectedFrame_ = connectedFrame;
  limits_ = limits;
  if (world_) world_->RebuildJoint(*this);
}

void Joint::ConnectHere(RigidBody& connected, const glm::vec3& worldAnchor, const glm::quat& worldRotation,
                        const JointLimits& limits) {
  Connect(connected, LocalOf(GetTransform(), worldAnchor, worldRotation),
          LocalOf(connected.GetTransform(), worldAnchor, worldRotation), limits);
}

glm::vec3 Joint::OwnAnchor() const {
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * ownFrame_.position;
}

glm::vec3 Joint::ConnectedAnchor() const {
  // Without a connected body the two anchors coincide, so the joint reads as unstretched.
  if (!connected_) return OwnAnchor();
  const Transform& transform = connected_->GetTransform();
  return transform.Position() + transform.Rotation() * connectedFrame_.position;
}

void Joint::OnEnable() {
  PhysicsWorld::Of(GetScene()).AddJoint(*this);
}

void Joint::OnDisable() {
  // A world destroyed before the joint has already cleared `world_`, and there is nothing left to
  // leave.
  if (world_) world_->RemoveJoint(*this);
}

}  // namespace fl::physics

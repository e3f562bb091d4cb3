// The joints of PhysicsWorld: each becomes a Bullet constraint while both its bodies are in the world.

#include <algorithm>

#include "engine/physics/bullet/bullet_world.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/object.hpp"

namespace fl::physics {

namespace {

btTransform FrameOf(const JointFrame& frame) {
  return btTransform(ToBullet(frame.rotation), ToBullet(frame.position));
}

// Bullet turns a hinge about its frame's Z axis; our joints turn about X.
btTransform HingeFrame(const JointFrame& frame) {
  const glm::quat zToX = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
  return FrameOf(JointFrame{frame.position, frame.rotation * zToX});
}

// The connected body is Bullet's first body, so angles are those of the joint's own body against it.
std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& joint, btRigidBody& own,
                                                  btRigidBody& connected) {
  const JointLimits& limits = joint.Limits();
  if (limits.kind == JointKind::Hinge) {
    auto hinge = std::make_unique<btHingeConstraint>(connected, own, HingeFrame(joint.ConnectedFrame()),
                                                     HingeFrame(joint.OwnFrame()));
    // Bullet measures the hinge angle the other way round from the right-hand rule about our axis.
    hinge->setLimit(-glm::radians(limits.upper), -glm::radians(limits.lower));
    return hinge;
  }
  auto cone = std::make_unique<btConeTwistConstraint>(connected, own, FrameOf(joint.ConnectedFrame()),
                                                      FrameOf(joint.OwnFrame()));
  cone->setLimit(glm::radians(limits.swingZ), glm::radians(limits.swingY), glm::radians(limits.twist));
  return cone;
}

}  // namespace

void PhysicsWorld::AddJoint(Joint& joint) {
  auto state = std::make_unique<JointState>();
  state->joint = &joint;
  joint.world_ = this;
  impl_->joints.push_back(std::move(state));
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  auto& joints = impl_->joints;
  const auto found = std::find_if(joints.begin(), joints.end(),
                                  [&joint](const auto& each) { return each->joint == &joint; });
  if (found == joints.end()) return;
  if ((*found)->constraint) impl_->world.removeConstraint((*found)->constraint.get());
  joints.erase(found);
  joint.world_ = nullptr;
}

void PhysicsWorld::RebuildJoint(Joint& joint) {
  for (auto& state : impl_->joints) {
    if (state->joint != &joint || !state->constraint) continue;
    impl_->world.removeConstraint(state->constraint.get());
    state->constraint.reset();
  }
}

void PhysicsWorld::DropJointsOf(const RigidBody& body) {
  for (auto& state : impl_->joints) {
    if (!state->constraint) continue;
    if (state->ownBody != &body && state->joint->Connected() != &body) continue;
    impl_->world.removeConstraint(state->constraint.get());
    state->constraint.reset();
  }
}

void PhysicsWorld::ConnectJoints() {
  for (auto& state : impl_->joints) {
    if (state->constraint) continue;
    Joint& joint = *state->joint;
    RigidBody* own = joint.GetObject().GetComponent<RigidBody>();
    RigidBody* connected = joint.Connected();
    if (!own || !connected || own == connected || !own->state_ || !connected->state_) continue;
    state->ownBody = own;
    state->constraint = MakeConstraint(joint, *own->state_->rigid, *connected->state_->rigid);
    impl_->world.addConstraint(state->constraint.get(), true);
  }
}

}  // namespace fl::physics

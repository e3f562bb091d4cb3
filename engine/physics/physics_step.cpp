// The physics step of PhysicsWorld: rigid bodies enter and leave the Bullet world, move by one fixed step
// and write their poses back; then trigger contacts are delivered.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/bullet/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fl::physics {

namespace {

btTransform PoseOf(const Transform& transform) {
  return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

// Bullet's damping d scales the velocity by (1 - d)^step; drag scales it by 1 / (1 + drag * step).
float DampingOf(float drag, float step) {
  if (!(drag > 0.f) || !(step > 0.f)) return 0.f;
  return 1.f - std::pow(1.f + drag * step, -1.f / step);
}

// The inertia of a body without colliders: a solid ball of half a metre.
btVector3 InertiaOf(const BodyState& state, float mass) {
  btVector3 inertia(0, 0, 0);
  if (state.compound->getNumChildShapes() > 0) {
    state.compound->calculateLocalInertia(mass, inertia);
  } else {
    const float ball = 0.4f * mass * 0.25f;
    inertia.setValue(ball, ball, ball);
  }
  return inertia;
}

std::string HeightText(float height) {
  std::ostringstream text;
  text << height;
  return text.str();
}

bool IsFinite(const btTransform& pose) {
  const btVector3& at = pose.getOrigin();
  const btQuaternion turn = pose.getRotation();
  return std::isfinite(at.x()) && std::isfinite(at.y()) && std::isfinite(at.z()) && std::isfinite(turn.x()) &&
         std::isfinite(turn.y()) && std::isfinite(turn.z()) && std::isfinite(turn.w());
}

}  // namespace

void PhysicsWorld::AddBody(RigidBody& body) {
  Impl& impl = *impl_;
  auto state = std::make_unique<BodyState>();
  state->body = &body;
  state->compound = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, state->compound.get());
  state->rigid = std::make_unique<btRigidBody>(info);
  state->rigid->setUserIndex(kBodyObject);
  state->rigid->setUserPointer(state.get());
  const btTransform pose = PoseOf(body.GetTransform());
  state->rigid->setWorldTransform(pose);
  state->rigid->setInterpolationWorldTransform(pose);
  state->rigid->setLinearVelocity(ToBullet(body.velocity_));
  state->rigid->setAngularVelocity(ToBullet(body.angularVelocity_));
  body.state_ = state.get();
  body.world_ = this;
  impl.bodies.push_back(std::move(state));
  // The solid colliders of the object and its descendants become the body's.
  RefilterBelow(body.GetObject());
  impl.world.addRigidBody(body.state_->rigid.get(), group::kBody, group::MaskOf(group::kBody));
  ApplySettings(body, true);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  Impl& impl = *impl_;
  BodyState* state = body.state_;
  DropJointsOf(body);
  body.velocity_ = FromBullet(state->rigid->getLinearVelocity());
  body.angularVelocity_ = FromBullet(state->rigid->getAngularVelocity());
  impl.world.removeRigidBody(state->rigid.get());
  body.state_ = nullptr;
  body.world_ = nullptr;
  impl.bodies.erase(std::find_if(impl.bodies.begin(), impl.bodies.end(),
                                 [state](const auto& each) { return each.get() == state; }));
  // Its colliders are static again (or another body's).
  RefilterBelow(body.GetObject());
}

void PhysicsWorld::RefilterBelow(const Object& object) {
  for (auto& proxy : impl_->proxies) {
    for (const Transform* at = &proxy->collider->GetTransform(); at; at = at->Parent()) {
      if (&at->GetObject() != &object) continue;
      NoteFilterChange(*proxy->collider);
      break;
    }
  }
}

void PhysicsWorld::ApplySettings(RigidBody& body, bool kinematicChanged) {
  BodyState& state = *body.state_;
  btRigidBody& rigid = *state.rigid;
  // Bullet sorts bodies into static and moving when they enter the world.
  if (kinematicChanged) impl_->world.removeRigidBody(&rigid);
  if (body.isKinematic_) {
    // A mass of 0 marks a body static; the kinematic flag is set after it.
    rigid.setMassProps(0.f, btVector3(0, 0, 0));
    rigid.setCollisionFlags((rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                            ~btCollisionObject::CF_STATIC_OBJECT);
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setMassProps(body.mass_, InertiaOf(state, body.mass_));
    if (kinematicChanged) rigid.forceActivationState(state.left ? DISABLE_SIMULATION : ACTIVE_TAG);
  }
  rigid.updateInertiaTensor();
  rigid.setSleepingThresholds(body.sleepSpeed_, body.sleepAngularSpeed_);
  if (body.useGravity_) {
    rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(impl_->world.getGravity());
  } else {
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(btVector3(0, 0, 0));
  }
  if (kinematicChanged) impl_->world.addRigidBody(&rigid, group::kBody, group::MaskOf(group::kBody));
}

namespace {

// Makes the body's compound from its solid colliders, placed relative to the body's pose.
void RebuildParts(PhysicsWorld::Impl& impl, BodyState& state) {
  btCompoundShape& compound = *state.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  state.parts.clear();
  state.partShapes.clear();
  const btTransform toBody = state.rigid->getWorldTransform().inverse();
  for (auto& proxy : impl.proxies) {
    if (proxy->group != group::kBodyPart || !proxy->inWorld) continue;
    if (BodyOf(impl, proxy->collider->GetObject()) != &state) continue;
    const btTransform local = toBody * proxy->object.getWorldTransform();
    compound.addChildShape(local, proxy->shape.get());
    state.parts.push_back({proxy.get(), proxy->shapeVersion, local});
    state.partShapes.push_back(proxy->shape);
  }
  compound.recalculateLocalAabb();
  state.partsChanged = false;
}

// A collider on a child object may have moved on the body; a hair of rounding is not a move.
bool MovedOnBody(const BodyState& state, const BodyState::Part& part) {
  constexpr float kSlack = 1e-4f;
  const btTransform local =
      state.rigid->getWorldTransform().inverse() * part.proxy->object.getWorldTransform();
  if ((local.getOrigin() - part.local.getOrigin()).length2() > kSlack * kSlack) return true;
  return std::abs(std::abs(local.getRotation().dot(part.local.getRotation())) - 1.f) > kSlack;
}

bool PartsOutOfDate(const BodyState& state) {
  if (state.partsChanged) return true;
  return std::any_of(state.parts.begin(), state.parts.end(), [&state](const BodyState::Part& part) {
    return part.proxy->shapeVersion != part.shapeVersion || !part.proxy->inWorld ||
           (&part.proxy->collider->GetObject() != &state.body->GetObject() && MovedOnBody(state, part));
  });
}

bool IsFinite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Never left to poison later steps: the body stops where it was last good and sleeps until moved.
void PutToSleep(BodyState& state, const std::string& why) {
  RigidBody& body = *state.body;
  btRigidBody& rigid = *state.rigid;
  Transform& transform = body.GetTransform();
  state.left = true;
  btTransform good = btTransform::getIdentity();
  if (state.written) {
    good = btTransform(ToBullet(state.writtenRotation), ToBullet(state.writtenPosition));
  } else if (IsFinite(PoseOf(transform))) {
    good = PoseOf(transform);
  }
  if (!IsFinite(rigid.getWorldTransform())) {
    rigid.setWorldTransform(good);
    rigid.setInterpolationWorldTransform(good);
  }
  if (!IsFinite(PoseOf(transform))) {
    transform.SetPosition(FromBullet(good.getOrigin()));
    transform.SetRotation(FromBullet(good.getRotation()));
  }
  rigid.setLinearVelocity(btVector3(0, 0, 0));
  rigid.setAngularVelocity(btVector3(0, 0, 0));
  rigid.clearForces();
  rigid.forceActivationState(DISABLE_SIMULATION);
  state.writtenPosition = transform.Position();
  state.writtenRotation = transform.Rotation();
  state.written = true;
  log::Warning("rigid body on " + body.GetObject().Name() + " " + why + " and was put to sleep");
}

// Brings the Bullet body up to its component and transform before the step.
void Prepare(BodyState& state) {
  RigidBody& body = *state.body;
  btRigidBody& rigid = *state.rigid;
  const Transform& transform = body.GetTransform();
  const btTransform pose = PoseOf(transform);
  const bool moved = !state.written || transform.Position() != state.writtenPosition ||
                     transform.Rotation() != state.writtenRotation;
  if (!moved) return;
  if (!IsFinite(pose)) {
    PutToSleep(state, "was moved to a pose that is not a number");
    return;
  }
  if (state.left) {
    state.left = false;
    rigid.forceActivationState(body.IsKinematic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  }
  // A kinematic body takes its velocity from this move, so it pushes what it meets; a dynamic one moved by
  // game code starts again from there.
  rigid.setWorldTransform(pose);
  if (body.IsKinematic()) {
    state.writtenPosition = transform.Position();
    state.writtenRotation = transform.Rotation();
    state.written = true;
    return;
  }
  rigid.setInterpolationWorldTransform(pose);
  rigid.activate(true);
}

}  // namespace

void PhysicsWorld::Step(float deltaTime) {
  Impl& impl = *impl_;
  Sync();
  if (!impl.bodies.empty() && deltaTime > 0.f) {
    for (auto& each : impl.bodies) {
      BodyState& state = *each;
      RigidBody& body = *state.body;
      btRigidBody& rigid = *state.rigid;
      Prepare(state);
      if (PartsOutOfDate(state)) {
        RebuildParts(impl, state);
        ApplySettings(body, false);
        impl.world.updateSingleAabb(&rigid);
      }
      if (!body.isKinematic_ && !state.left) {
        if (body.pendingForce_ != glm::vec3(0.f) || body.pendingImpulse_ != glm::vec3(0.f)) {
          rigid.activate(true);
          rigid.applyCentralForce(ToBullet(body.pendingForce_));
          rigid.applyCentralImpulse(ToBullet(body.pendingImpulse_));
        }
        rigid.setDamping(DampingOf(body.linearDrag_, deltaTime), DampingOf(body.angularDrag_, deltaTime));
        // Caught before the step: a pose or velocity that is not a number would spread through the world.
        if (!IsFinite(rigid.getWorldTransform()) || !IsFinite(rigid.getLinearVelocity()) ||
            !IsFinite(rigid.getAngularVelocity()) || !IsFinite(rigid.getTotalForce())) {
          PutToSleep(state, "got a pose, velocity or force that is not a number");
        }
      }
      body.pendingForce_ = glm::vec3(0.f);
      body.pendingImpulse_ = glm::vec3(0.f);
    }
    ConnectJoints();
    // One step of exactly the frame's fixed step: no interpolation, no catching up.
    impl.world.stepSimulation(deltaTime, 0, deltaTime);
    for (auto& each : impl.bodies) {
      BodyState& state = *each;
      RigidBody& body = *state.body;
      if (body.isKinematic_ || state.left) continue;
      const btTransform& pose = state.rigid->getWorldTransform();
      if (!IsFinite(pose)) {
        PutToSleep(state, "got a pose that is not a number");
        continue;
      }
      if (pose.getOrigin().y() < impl.floorHeight) {
        PutToSleep(state, "fell below the floor height " + HeightText(impl.floorHeight));
      }
      Transform& transform = body.GetTransform();
      transform.SetPosition(FromBullet(pose.getOrigin()));
      transform.SetRotation(FromBullet(pose.getRotation()));
      // Read back: the transform keeps its rotation normalised, and the next step compares with it.
      state.writtenPosition = transform.Position();
      state.writtenRotation = transform.Rotation();
      state.written = true;
    }
    Sync();
  }
  impl.broadphase.calculateOverlappingPairs(&impl.dispatcher);
  contacts_.Update(TriggerCandidates());
}

}  // namespace fl::physics

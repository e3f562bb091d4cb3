#pragma once

// The Bullet side of PhysicsWorld: included by the physics module's own sources only, so Bullet's headers
// never reach the engine's public headers.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_world.hpp"
#include "engine/physics/shapes/shape.hpp"

namespace fl::physics {

inline btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat FromBullet(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// What a Bullet collision object stands for, kept in its user index.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Broadphase groups. Only pairs that somebody needs are formed: bodies meet bodies and static colliders
// (for contacts), triggers meet every collider (for trigger contacts), and the colliders of a rigid body
// meet only triggers, since the body itself stands for them in contacts.
namespace group {
inline constexpr int kBody = btBroadphaseProxy::DefaultFilter;
inline constexpr int kStatic = btBroadphaseProxy::StaticFilter;
inline constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;
inline constexpr int kBodyPart = 64;

inline constexpr int MaskOf(int group) {
  switch (group) {
    case kBody:
      return kBody | kStatic;
    case kStatic:
      return kBody | kTrigger;
    case kTrigger:
      return kStatic | kTrigger | kBodyPart;
    default:
      return kTrigger;
  }
}
}  // namespace group

// The Bullet size of a collider's world shape: the shape is made anew only when this changes.
struct ShapeSize {
  int kind = -1;  // the index in Shape
  glm::vec3 size{0.f};
  bool operator==(const ShapeSize&) const = default;
};

// A collider in the Bullet world: its collision object with the shape and pose of its last build.
struct ColliderProxy {
  Collider* collider = nullptr;
  std::uint64_t sequence = 0;    // grows with every registration: the enable order
  std::uint64_t buildCount = 0;  // the collider build the object was set from
  // Grows when the shape is made anew or the collider's fields change, so its rigid body rebuilds.
  std::uint64_t shapeVersion = 0;
  std::uint64_t fieldChanges = 0;
  ShapeSize size;
  std::shared_ptr<btCollisionShape> shape;
  btCollisionObject object;
  int group = 0;
  bool inWorld = false;  // out while broken or while its pose is not a number
  bool broken = false;   // its shape could not be built; every query that lets it through tries again
};

// A rigid body in the Bullet world. Its shape is a compound of the solid colliders on its object and its
// descendants (those without a body of their own).
struct BodyState {
  struct Part {
    ColliderProxy* proxy;
    std::uint64_t shapeVersion;
    btTransform local;  // the collider's pose relative to the body
  };

  RigidBody* body = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<Part> parts;
  std::vector<std::shared_ptr<btCollisionShape>> partShapes;  // kept alive while the compound holds them
  bool partsChanged = true;
  // The pose last written to the transform: a transform found elsewhere was moved by game code.
  glm::vec3 writtenPosition{0.f};
  glm::quat writtenRotation{1.f, 0.f, 0.f, 0.f};
  bool written = false;
  bool left = false;  // fell out of the world; asleep until moved
};

// A joint in the Bullet world: its constraint while both its bodies are in the world.
struct JointState {
  Joint* joint = nullptr;
  RigidBody* ownBody = nullptr;  // the body the constraint was made with
  std::unique_ptr<btTypedConstraint> constraint;
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<Collider*> colliders;                     // in enable order
  std::vector<std::unique_ptr<ColliderProxy>> proxies;  // parallel to colliders
  std::vector<std::unique_ptr<BodyState>> bodies;       // in enable order: the order they are stepped in
  std::vector<std::unique_ptr<JointState>> joints;      // in enable order
  std::uint64_t nextSequence = 1;
  int brokenCount = 0;
  std::size_t insertsSinceTidy = 0;  // colliders put into the broadphase since its trees were last rebuilt
  float floorHeight = -1000.f;
  // Scratch of the queries: a collider the query may reach, and where a ray query enters its box.
  struct Candidate {
    ColliderProxy* proxy;
    float entry;
  };
  std::vector<Candidate> candidates;
};

// The body a collider on `object` belongs to: the nearest body on the object or an ancestor.
BodyState* BodyOf(PhysicsWorld::Impl& impl, const Object& object);

// The Bullet shape and pose of a world shape.
ShapeSize SizeOf(const Shape& shape);
std::shared_ptr<btCollisionShape> MakeShape(const ShapeSize& size);
btTransform PoseOf(const Shape& shape);
// Whether every coordinate of the shape is a finite number.
bool IsFinite(const Shape& shape);
// The box around the shape, for broadphase queries.
void AabbOf(const Shape& shape, btVector3& min, btVector3& max);

}  // namespace fl::physics

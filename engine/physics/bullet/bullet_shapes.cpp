/*
 * Converts the engine's world shapes to what Bullet needs: a size that decides which collision
 * shape to make, a pose that places it, and a padded box for broadphase queries. Size and pose are
 * kept apart, so a shape that only moves can keep its Bullet shape. std::visit picks the overload
 * for each kind, so a new alternative in Shape needs its own Size, Pose and Aabb, and a case in
 * MakeShape.
 */
#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/physics/bullet/bullet_world.hpp"

namespace fl::physics {

namespace {

// Bullet's default collision margin; a box thinner than twice that gets a margin that fits inside it.
constexpr float kBoxMargin = 0.04f;

ShapeSize Size(const SphereShape& sphere) {
  return {0, glm::vec3(std::max(sphere.radius, 0.f), 0.f, 0.f)};
}
ShapeSize Size(const BoxShape& box) {
  return {1, glm::max(box.halfExtents, glm::vec3(0.f))};
}
// Bullet takes a capsule's height without its caps, so y is the distance between the cap centres:
// radius 0.5 and a whole length of 2 give (0.5, 1, 0).
ShapeSize Size(const CapsuleShape& capsule) {
  return {2, glm::vec3(std::max(capsule.radius, 0.f), glm::length(capsule.b - capsule.a), 0.f)};
}

btTransform Pose(const SphereShape& sphere) {
  return btTransform(btQuaternion::getIdentity(), ToBullet(sphere.center));
}
btTransform Pose(const BoxShape& box) {
  const glm::mat3& a = box.axes;
  // btMatrix3x3 takes its elements row by row while glm stores columns, so the first row gathers
  // the x of all three axes.
  const btMatrix3x3 basis(a[0].x, a[1].x, a[2].x, a[0].y, a[1].y, a[2].y, a[0].z, a[1].z, a[2].z);
  return btTransform(basis, ToBullet(box.center));
}
btTransform Pose(const CapsuleShape& capsule) {
  // Bullet's capsule lies along its local Y.
  const glm::vec3 segment = capsule.b - capsule.a;
  const float length = glm::length(segment);
  const btVector3 center = ToBullet((capsule.a + capsule.b) * 0.5f);
  // Coinciding ends give no direction to divide out; the negated test also catches a NaN length.
  if (!(length > 0.f)) return btTransform(btQuaternion::getIdentity(), center);
  return btTransform(shortestArcQuat(btVector3(0, 1, 0), ToBullet(segment / length)), center);
}

void Aabb(const SphereShape& sphere, glm::vec3& min, glm::vec3& max) {
  min = sphere.center - glm::vec3(sphere.radius);
  max = sphere.center + glm::vec3(sphere.radius);
}
void Aabb(const BoxShape& box, glm::vec3& min, glm::vec3& max) {
  // Each axis adds its own share of the reach: a unit half-extent box turned 45 degrees about Z
  // reaches about 1.414 along X.
  const glm::vec3 reach = glm::abs(box.axes[0]) * box.halfExtents.x +
                          glm::abs(box.axes[1]) * box.halfExtents.y +
                          glm::abs(box.axes[2]) * box.halfExtents.z;
  min = box.center - reach;
  max = box.center + reach;
}
void Aabb(const CapsuleShape& capsule, glm::vec3& min, glm::vec3& max) {
  min = glm::min(capsule.a, capsule.b) - glm::vec3(capsule.radius);
  max = glm::max(capsule.a, capsule.b) + glm::vec3(capsule.radius);
}

}  // namespace

ShapeSize SizeOf(const Shape& shape) {
  return std::visit([](const auto& each) { return Size(each); }, shape);
}

std::shared_ptr<btCollisionShape> MakeShape(const ShapeSize& size) {
  switch (size.kind) {
    case 0:
      return std::make_shared<btSphereShape>(size.size.x);
    case 1: {
      auto box = std::make_shared<btBoxShape>(ToBullet(size.size));
      // Bullet takes the margin out of the half extents, so a half extent of 0.01 lowers the
      // margin from 0.04 to 0.01.
      box->setMargin(std::min({kBoxMargin, size.size.x, size.size.y, size.size.z}));
      return box;
    }
    default:
      return std::make_shared<btCapsuleShape>(size.size.x, size.size.y);
  }
}

bool IsFinite(const Shape& shape) {
  glm::vec3 low(0.f);
  glm::vec3 high(0.f);
  std::visit([&](const auto& each) { Aabb(each, low, high); }, shape);
  for (int axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(low[axis]) || !std::isfinite(high[axis])) return false;
  }
  return true;
}

btTransform PoseOf(const Shape& shape) {
  return std::visit([](const auto& each) { return Pose(each); }, shape);
}

// The padding grows with the coordinates, as float rounding does: 0.0001 at the origin, about
// 0.0101 at 1000.
void AabbOf(const Shape& shape, btVector3& min, btVector3& max) {
  glm::vec3 low(0.f);
  glm::vec3 high(0.f);
  std::visit([&](const auto& each) { Aabb(each, low, high); }, shape);
  // A hair wider: rounding must never leave out a shape that touches the query.
  const glm::vec3 pad = glm::max(glm::abs(low), glm::abs(high)) * 1e-5f + glm::vec3(1e-4f);
  min = ToBullet(low - pad);
  max = ToBullet(high + pad);
}

}  // namespace fl::physics

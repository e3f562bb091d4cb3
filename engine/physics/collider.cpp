/*
 * Caches a collider's world shape, rebuilding it on demand, and passes changes on to the physics
 * world the collider belongs to. A shape is stale once a setter has marked it or the transform no
 * longer matches the one it was built from.
 */
#include "engine/physics/collider.hpp"

#include <cmath>

#include "engine/physics/bullet/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shapes/closest_point.hpp"
#include "engine/physics/shapes/ray_cast.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl::physics {

const Shape& Collider::WorldShape() const {
  Refresh();
  return shape_;
}

void Collider::SetTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  // The geometry stays the same, so the world hears of a filter change and the cached shape is
  // kept.
  if (world_) world_->NoteFilterChange(*this);
}

void Collider::MarkShapeChanged() {
  shapeChanged_ = true;
  ++fieldChanges_;
  if (world_) world_->NoteColliderChange();
}

bool Collider::IsBuilt() const {
  return !shapeChanged_ && builtFrom_.Matches(GetTransform());
}

void Collider::Refresh() const {
  if (IsBuilt()) return;
  // Runs before the state below is touched: if it throws, the collider stays unbuilt and the next
  // use tries again.
  shape_ = BuildWorldShape();
  shapeChanged_ = false;
  ++buildCount_;
  builtFrom_.Capture(GetTransform());
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) {
  if (!IsActiveAndEnabled()) return std::nullopt;
  const float length = glm::length(ray.direction);
  // The negated tests turn away NaN as well as a zero direction or negative distance.
  if (!(length > 0.f) || !(maxDistance >= 0.f)) return std::nullopt;
  // Normalised so that distances are in world units however long the ray's direction is.
  const glm::vec3 direction = ray.direction / length;
  const auto hit = CastRay(WorldShape(), ray.origin, direction, maxDistance);
  if (!hit) return std::nullopt;
  return RaycastHit{this, hit->distance, ray.origin + direction * hit->distance, hit->normal};
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
  return physics::ClosestPoint(WorldShape(), point);
}

RigidBody* Collider::AttachedBody() const {
  if (!world_) return nullptr;
  BodyState* body = BodyOf(*world_->impl_, GetObject());
  return body ? body->body : nullptr;
}

void Collider::OnEnable() {
  PhysicsWorld::Of(GetScene()).Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

}  // namespace fl::physics

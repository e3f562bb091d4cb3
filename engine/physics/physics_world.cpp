#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/physics/shapes/closest_point.hpp"
#include "engine/physics/shapes/overlap.hpp"
#include "engine/physics/shapes/ray_cast.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace fl::physics {

namespace {

// Whether the segment from `origin` along the unit `direction` for `length` passes within `reach` of the
// bounds: the cheap test every collider gets before the exact one.
bool SegmentNearBounds(const glm::vec3& origin, const glm::vec3& direction, float length,
                       const BoundingSphere& bounds, float reach) {
  const glm::vec3 toCenter = bounds.center - origin;
  // min and max compile to no branches, so the first pass over all colliders stays branch-free.
  const float along = std::min(std::max(glm::dot(toCenter, direction), 0.f), length);
  const glm::vec3 offset = toCenter - direction * along;
  const float limit = bounds.radius + reach;
  return glm::dot(offset, offset) <= limit * limit;
}

// Bounds of an entry not built yet: every query reaches them and so builds the entry.
constexpr BoundingSphere kUnknownBounds{glm::vec3(0.f), std::numeric_limits<float>::infinity()};

void SortByDistance(std::vector<RaycastHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

PhysicsWorld& PhysicsWorld::Attach(Scene& scene) {
  PhysicsWorld& world = scene.Systems().BindOwned(std::unique_ptr<PhysicsWorld>(new PhysicsWorld()));
  // The hook never outlives the world: both belong to the scene, and hooks only run inside RunFrame.
  scene.AddFrameHook(FramePhase::AfterFixedUpdate, [&world] { world.contacts_.Update(world.colliders_); });
  return world;
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  if (auto* world = scene.Systems().TryResolve<PhysicsWorld>()) return *world;
  throw std::logic_error(
      "the scene has no physics world: call PhysicsWorld::Attach(scene) before enabling colliders");
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* collider : colliders_) collider->world_ = nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
  colliders_.push_back(&collider);
  // Built on first use, so a collider with bad fields only fails the queries that reach it.
  entries_.push_back({&collider, &collider.GetObject(), 0, collider.IsTrigger(), true});
  bounds_.push_back(kUnknownBounds);
  collider.world_ = this;
  NoteColliderChange();
}

void PhysicsWorld::Unregister(Collider& collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].collider != &collider) continue;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    bounds_.erase(bounds_.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  collider.world_ = nullptr;
  NoteColliderChange();
  contacts_.Remove(collider);
}

void PhysicsWorld::Sync() const {
  const std::uint64_t transformChanges = Transform::ChangeEpoch();
  if (syncedColliderChanges_ == colliderChanges_ && syncedTransformChanges_ == transformChanges) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    const Collider& collider = *entry.collider;
    entry.isTrigger = collider.IsTrigger();
    // Another caller may have rebuilt the collider since the entry copied its bounds.
    if (!collider.IsBuilt() || collider.buildCount_ != entry.buildCount) {
      entry.stale = true;
      bounds_[i] = kUnknownBounds;
    }
  }
  syncedColliderChanges_ = colliderChanges_;
  syncedTransformChanges_ = transformChanges;
}

template <class MayReach, class Visit>
void PhysicsWorld::ForEachCandidate(LayerMask mask, TriggerInteraction triggers, MayReach&& mayReach,
                                    Visit&& visit) const {
  Sync();
  // Without branches: most colliders are far from any one query, and a branch on each would mispredict.
  const std::size_t count = bounds_.size();
  reaches_.resize(count);
  const BoundingSphere* bounds = bounds_.data();
  std::uint8_t* reaches = reaches_.data();
  for (std::size_t i = 0; i < count; ++i) reaches[i] = mayReach(bounds[i]) ? 1 : 0;
  reached_.resize(count);
  std::size_t reachedCount = 0;
  for (std::size_t i = 0; i < count; ++i) {
    reached_[reachedCount] = static_cast<std::uint32_t>(i);
    reachedCount += reaches[i];
  }
  const bool skipTriggers = triggers == TriggerInteraction::Ignore;
  const bool everyLayer = mask == LayerMask::All();
  for (std::size_t k = 0; k < reachedCount; ++k) {
    const std::uint32_t i = reached_[k];
    Entry& entry = entries_[i];
    if (skipTriggers && entry.isTrigger) continue;
    if (!everyLayer && !mask.Contains(entry.object->Layer())) continue;
    Collider& collider = *entry.collider;
    if (entry.stale) {
      collider.Refresh();
      bounds_[i] = collider.bounds_;
      entry.buildCount = collider.buildCount_;
      entry.stale = false;
    }
    // A fresh entry after Sync means the collider's own shape is current too.
    visit(collider, bounds_[i], collider.shape_);
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                TriggerInteraction triggers) const {
  std::vector<RaycastHit> hits = Cast(ray, std::nullopt, maxDistance, mask, triggers, true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 TriggerInteraction triggers) const {
  return Cast(ray, std::nullopt, maxDistance, mask, triggers, false);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance,
                                                   LayerMask mask, TriggerInteraction triggers) const {
  std::vector<RaycastHit> hits = Cast(ray, radius, maxDistance, mask, triggers, true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                                    LayerMask mask, TriggerInteraction triggers) const {
  return Cast(ray, radius, maxDistance, mask, triggers, false);
}

std::vector<RaycastHit> PhysicsWorld::Cast(const Ray& ray, std::optional<float> sphereRadius,
                                           float maxDistance, LayerMask mask, TriggerInteraction triggers,
                                           bool firstOnly) const {
  if (sphereRadius && !(*sphereRadius >= 0.f)) {
    throw std::invalid_argument("sphere cast radius must be zero or more");
  }
  std::vector<RaycastHit> hits;
  if (!(maxDistance >= 0.f)) return hits;
  const float length = glm::length(ray.direction);
  const bool moves = length > 0.f && maxDistance > 0.f;
  if (!sphereRadius && !moves) return hits;
  const glm::vec3 direction = length > 0.f ? ray.direction / length : glm::vec3(0.f);
  const float radius = sphereRadius.value_or(0.f);
  // Nearest hit so far when only the first one counts: farther colliders need no exact test.
  float reach = moves ? maxDistance : 0.f;

  // The first pass over all bounds uses the whole length (the reach only shrinks) and a slightly wider
  // margin, so it only ever lets through more colliders than the test below, which decides.
  const float fullReach = reach;
  const auto mayReach = [&](const BoundingSphere& bounds) {
    return SegmentNearBounds(ray.origin, direction, fullReach, bounds, radius * 1.001f + 1e-4f);
  };
  ForEachCandidate(mask, triggers, mayReach,
                   [&](Collider& collider, const BoundingSphere& bounds, const Shape& shape) {
                     if (!SegmentNearBounds(ray.origin, direction, reach, bounds, radius)) return;
                     if (sphereRadius) {
                       const glm::vec3 nearest = ClosestPoint(shape, ray.origin);
                       if (glm::dot(ray.origin - nearest, ray.origin - nearest) <= radius * radius) {
                         glm::vec3 normal = OutwardDirection(shape, ray.origin);
                         if (normal == glm::vec3(0.f)) normal = moves ? -direction : glm::vec3(0.f, 1.f, 0.f);
                         hits.push_back({&collider, 0.f, nearest, normal});
                         if (firstOnly) reach = 0.f;
                         return;
                       }
                       if (!moves) return;
                     }
                     const auto hit = CastRay(shape, ray.origin, direction, reach, radius);
                     if (!hit) return;
                     const glm::vec3 point = ray.origin + direction * hit->distance - hit->normal * radius;
                     hits.push_back({&collider, hit->distance, point, hit->normal});
                     if (firstOnly) reach = hit->distance;
                   });

  SortByDistance(hits);
  if (firstOnly && hits.size() > 1) hits.resize(1);
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   TriggerInteraction triggers) const {
  if (!(radius >= 0.f)) throw std::invalid_argument("overlap sphere radius must be zero or more");
  return Overlap(SphereShape{center, radius}, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, LayerMask mask,
                                                TriggerInteraction triggers) const {
  if (!(glm::all(glm::greaterThanEqual(halfExtents, glm::vec3(0.f))))) {
    throw std::invalid_argument("overlap box half extents must be zero or more");
  }
  return Overlap(BoxShape{center, glm::mat3_cast(glm::normalize(rotation)), halfExtents}, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::Overlap(const Shape& query, LayerMask mask,
                                             TriggerInteraction triggers) const {
  const BoundingSphere bounds = BoundsOf(query);
  std::vector<Collider*> found;
  const auto touchesBounds = [&bounds](const BoundingSphere& other) {
    const float limit = bounds.radius + other.radius;
    return glm::dot(bounds.center - other.center, bounds.center - other.center) <= limit * limit;
  };
  ForEachCandidate(mask, triggers, touchesBounds,
                   [&](Collider& collider, const BoundingSphere& other, const Shape& shape) {
                     if (!touchesBounds(other)) return;
                     if (Overlaps(query, shape)) found.push_back(&collider);
                   });
  return found;
}

}  // namespace fl::physics

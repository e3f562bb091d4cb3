#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/ray.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/trigger_contacts.hpp"

namespace fl {
class Object;
class Scene;
}  // namespace fl

namespace fl::physics {

// The colliders of one scene and the queries on them. Queries see every collider that is enabled on an active
// object, whose object's layer is in the mask; trigger colliders too unless TriggerInteraction::Ignore. Poses
// are read when the query runs, so a collider moved this frame is found where it is now. Results of equal
// distance keep the order in which the colliders were enabled.
class PhysicsWorld {
 public:
  // Creates the world, binds it in scene.Systems() and registers its trigger contact step in the scene's
  // AfterFixedUpdate phase. Call once per scene, before colliders are enabled.
  static PhysicsWorld& Attach(Scene& scene);
  // Throws std::logic_error when Attach has not been called for the scene.
  static PhysicsWorld& Of(Scene& scene);

  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // The first collider the ray enters within `maxDistance`. A collider the origin lies inside is not hit.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                    LayerMask mask = LayerMask::All(),
                                    TriggerInteraction triggers = TriggerInteraction::Collide) const;
  // Every collider the ray enters, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                     LayerMask mask = LayerMask::All(),
                                     TriggerInteraction triggers = TriggerInteraction::Collide) const;

  // A sphere of `radius` swept from the ray's origin along its direction for `maxDistance`. A collider the
  // sphere already overlaps at the origin is hit at distance 0 (point: its point nearest to the origin;
  // normal: away from it). A sweep of length 0, or with a zero direction, reports just those overlaps.
  // Throws std::invalid_argument for a negative radius.
  std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                                       LayerMask mask = LayerMask::All(),
                                       TriggerInteraction triggers = TriggerInteraction::Collide) const;
  std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                        LayerMask mask = LayerMask::All(),
                                        TriggerInteraction triggers = TriggerInteraction::Collide) const;

  // Colliders sharing a point with the sphere or box (touching counts), in the order they were enabled.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                       LayerMask mask = LayerMask::All(),
                                       TriggerInteraction triggers = TriggerInteraction::Collide) const;
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f),
                                    LayerMask mask = LayerMask::All(),
                                    TriggerInteraction triggers = TriggerInteraction::Collide) const;

  // The colliders in the world now, in the order they were enabled.
  const std::vector<Collider*>& Colliders() const { return colliders_; }

 private:
  friend class Collider;

  // What a query needs of one collider besides its bounds.
  struct Entry {
    Collider* collider;
    const Object* object;
    std::uint64_t buildCount;  // the collider's build its bounds were copied from
    bool isTrigger;
    bool stale;  // rebuilt from the collider before its next use; its bounds then reach everywhere
  };

  PhysicsWorld() = default;
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // A collider's trigger flag or shape fields changed.
  void NoteColliderChange() { ++colliderChanges_; }
  // Marks the entries whose collider moved or changed since they were taken; nothing while no collider and
  // no transform changed.
  void Sync() const;

  // Calls visit(collider, bounds, shape) with current world geometry for every collider the mask and trigger
  // setting let through whose bounds `mayReach` (a cheap, generous test) accepts.
  template <class MayReach, class Visit>
  void ForEachCandidate(LayerMask mask, TriggerInteraction triggers, MayReach&& mayReach,
                        Visit&& visit) const;
  // A raycast without `sphereRadius`, a sphere sweep with it.
  std::vector<RaycastHit> Cast(const Ray& ray, std::optional<float> sphereRadius, float maxDistance,
                               LayerMask mask, TriggerInteraction triggers, bool firstOnly) const;
  std::vector<Collider*> Overlap(const Shape& query, LayerMask mask, TriggerInteraction triggers) const;

  std::vector<Collider*> colliders_;
  mutable std::vector<Entry> entries_;          // one per collider, in the same order
  mutable std::vector<BoundingSphere> bounds_;  // one per collider, apart so the first pass reads only them
  // Scratch of ForEachCandidate: whether each collider passed the first pass, and the indices that did.
  mutable std::vector<std::uint8_t> reaches_;
  mutable std::vector<std::uint32_t> reached_;
  std::uint64_t colliderChanges_ = 1;
  mutable std::uint64_t syncedColliderChanges_ = 0;
  mutable std::uint64_t syncedTransformChanges_ = 0;
  TriggerContacts contacts_;
};

}  // namespace fl::physics

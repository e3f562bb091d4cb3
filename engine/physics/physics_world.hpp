#pragma once

#include <cstdint>
#include <memory>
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

class Joint;
class RigidBody;

// The colliders and rigid bodies of one scene, held in one Bullet world, and the queries on them. Bullet's
// broadphase picks the colliders a query may reach; our exact shape tests decide. Queries see every collider
// that is enabled on an active object, whose object's layer is in the mask; trigger colliders too unless
// TriggerInteraction::Ignore. Poses are read when the query runs, so a collider moved this frame is found
// where it is now. Results of equal distance keep the order in which the colliders were enabled.
class PhysicsWorld {
 public:
  // Creates the world, binds it in scene.Systems() and registers its physics step in the scene's
  // AfterFixedUpdate phase: rigid bodies move by the frame's fixed step and write their poses to their
  // transforms, then trigger contacts are delivered. Call once per scene, before colliders are enabled.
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
  const std::vector<Collider*>& Colliders() const;

  // A rigid body whose position falls below this height (default -1000) is put to sleep and reported once in
  // the log.
  float FloorHeight() const;
  void SetFloorHeight(float height);

  // The Bullet side, known only inside the physics module.
  struct Impl;

 private:
  friend class Collider;
  friend class Joint;
  friend class RigidBody;

  PhysicsWorld();
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // A collider's shape fields changed / its trigger flag changed (so its broadphase group may change).
  void NoteColliderChange() { ++colliderChanges_; }
  void NoteFilterChange(Collider& collider);
  // Brings every collider's Bullet object up to its transform and fields; nothing while no collider and no
  // transform changed.
  void Sync() const;
  void Step(float deltaTime);

  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  // Puts the body's settings (mass, kinematic, gravity) into Bullet; a kinematic switch re-enters it.
  void ApplySettings(RigidBody& body, bool kinematicChanged);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  // The joint's frames or limits changed: its constraint is made again before the next step.
  void RebuildJoint(Joint& joint);
  // The body leaves the world: the constraints that hold it go until it is back.
  void DropJointsOf(const RigidBody& body);
  // Makes the constraints of joints whose bodies are both in the world.
  void ConnectJoints();
  // The colliders on the object and its descendants find out which body they belong to now.
  void RefilterBelow(const Object& object);

  // Colliders the broadphase finds within the box / along the segment grown by `pad`, that the mask and
  // trigger setting let through, nearest entry along the segment first, then in enable order (in
  // impl_->candidates).
  void CandidatesInBox(const glm::vec3& min, const glm::vec3& max, LayerMask mask,
                       TriggerInteraction triggers) const;
  void CandidatesAlong(const glm::vec3& from, const glm::vec3& direction, float length, float pad,
                       LayerMask mask, TriggerInteraction triggers) const;
  void FilterCandidates(LayerMask mask, TriggerInteraction triggers) const;
  // A raycast without `sphereRadius`, a sphere sweep with it.
  std::vector<RaycastHit> Cast(const Ray& ray, std::optional<float> sphereRadius, float maxDistance,
                               LayerMask mask, TriggerInteraction triggers, bool firstOnly) const;
  std::vector<Collider*> Overlap(const Shape& query, LayerMask mask, TriggerInteraction triggers) const;
  // The pairs of colliders, at least one a trigger, whose broadphase boxes overlap.
  std::vector<TriggerContacts::Candidate> TriggerCandidates() const;

  std::unique_ptr<Impl> impl_;
  std::uint64_t colliderChanges_ = 1;
  mutable std::uint64_t syncedColliderChanges_ = 0;
  mutable std::uint64_t syncedTransformChanges_ = 0;
  TriggerContacts contacts_;
};

}  // namespace fl::physics

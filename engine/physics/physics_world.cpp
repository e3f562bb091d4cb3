/*
 * Keeps a scene's colliders in a Bullet world and answers ray, sphere and overlap queries about
 * them. A query first has Sync bring changed colliders up to date, then gathers candidates by
 * bounding box into one shared buffer, filters and sorts them, and lets the engine's own shape
 * tests decide. Colliders, bodies and joints point back to the world while they are registered,
 * and the world clears those pointers when it goes. A collider whose shape is not built yet, or
 * cannot be, counts as broken: it stays out of the broadphase and is offered to queries as a
 * candidate directly.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/physics/bullet/bullet_world.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/shapes/closest_point.hpp"
#include "engine/physics/shapes/overlap.hpp"
#include "engine/physics/shapes/ray_cast.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace fl::physics {

namespace {

using Candidate = PhysicsWorld::Impl::Candidate;

// The user index tells what the user pointer points to. Rigid bodies sit in the same broadphase
// with a BodyState behind them, so the cast is only valid after this check; for them the result is
// nullptr.
ColliderProxy* ColliderBehind(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object->getUserIndex() != kColliderObject) return nullptr;
  return static_cast<ColliderProxy*>(object->getUserPointer());
}

// Collects the colliders behind the broadphase proxies a box query visits.
class CollectInBox : public btBroadphaseAabbCallback {
 public:
  explicit CollectInBox(std::vector<Candidate>& found) : found_(found) {}

  // A box has no entry distance, so each candidate gets 0 and the later sort falls back to enable
  // order. Returning true keeps the search going.
  bool process(const btBroadphaseProxy* proxy) override {
    if (ColliderProxy* collider = ColliderBehind(proxy)) found_.push_back({collider, 0.f});
    return true;
  }

 private:
  std::vector<Candidate>& found_;
};

// Collects the colliders whose boxes, grown by `pad`, the segment enters, with the distance where it does:
// the broadphase's tree only narrows the search down to its leaves' looser boxes.
class CollectAlong : public btBroadphaseRayCallback {
 public:
  // `direction` must have unit length, so that the ray's parameter is a distance and `length` can
  // serve as its upper limit.
  CollectAlong(std::vector<Candidate>& found, const glm::vec3& from, const glm::vec3& direction, float length,
               float pad)
      : found_(found), from_(from), direction_(direction), length_(length), pad_(pad) {
    for (int axis = 0; axis < 3; ++axis) {
      // Bullet's tree test expects a large finite number in place of 1 / 0. The signs tell it
      // which side of a box the ray meets first on each axis.
      m_rayDirectionInverse[axis] = direction[axis] == 0.f ? BT_LARGE_FLOAT : 1.f / direction[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0.f ? 1u : 0u;
    }
    m_lambda_max = length;
  }

  // Clips the segment against the box one axis at a time: `enter` is the latest entry so far and
  // `leave` the earliest exit, and the box is missed once they cross. Along +X from 0 with length
  // 10, a box from 2 to 4 and no pad give enter 2 and leave 4; a box from 12 to 14 gives enter 12
  // and leave 10, a miss.
  bool process(const btBroadphaseProxy* proxy) override {
    ColliderProxy* collider = ColliderBehind(proxy);
    if (!collider) return true;
    float enter = 0.f;
    float leave = length_;
    for (int axis = 0; axis < 3; ++axis) {
      const float min = proxy->m_aabbMin[axis] - pad_;
      const float max = proxy->m_aabbMax[axis] + pad_;
      if (direction_[axis] == 0.f) {
        if (from_[axis] < min || from_[axis] > max) return true;
        continue;
      }
      const float inverse = m_rayDirectionInverse[axis];
      float near = (min - from_[axis]) * inverse;
      float far = (max - from_[axis]) * inverse;
      // Going in the negative direction, the ray meets the upper side first.
      if (near > far) std::swap(near, far);
      enter = std::max(enter, near);
      leave = std::min(leave, far);
      if (enter > leave) return true;
    }
    found_.push_back({collider, enter});
    return true;
  }

 private:
  std::vector<Candidate>& found_;
  glm::vec3 from_;
  glm::vec3 direction_;
  float length_;
  float pad_;
};

// Trigger pairs need no contact points and a body's colliders none either: only bodies and static colliders
// go to Bullet's narrowphase.
void BodyContactsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                      const btDispatcherInfo& info) {
  // Both groups are joined, so one trigger or body part on either side is enough to skip the pair.
  // The pair itself stays in the cache, where TriggerCandidates reads it.
  const int groups = pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup;
  if ((groups & (group::kTrigger | group::kBodyPart)) != 0) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

PhysicsWorld::Impl::Impl() {
  // ApplySettings copies this value into the bodies that use gravity, each time their settings are
  // applied.
  world.setGravity(btVector3(0.f, -9.81f, 0.f));
  // Colliders' boxes are set when they move; Bullet recomputes only those of bodies awake.
  world.setForceUpdateAllAabbs(false);
  dispatcher.setNearCallback(BodyContactsOnly);
}

// Empties the Bullet world while the objects it points to still exist. Constraints go first
// because they refer to the rigid bodies. The flags matter: a joint may have no constraint yet,
// and a broken collider was not inserted.
PhysicsWorld::Impl::~Impl() {
  for (auto& joint : joints) {
    if (joint->constraint) world.removeConstraint(joint->constraint.get());
  }
  for (auto& body : bodies) world.removeRigidBody(body->rigid.get());
  for (auto& proxy : proxies) {
    if (proxy->inWorld) world.removeCollisionObject(&proxy->object);
  }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// The scene owns the new world and steps it after each fixed update. The fixed delta is read from
// the clock at each call, so a changed step length takes effect by itself.
PhysicsWorld& PhysicsWorld::Attach(Scene& scene) {
  PhysicsWorld& world = scene.Systems().BindOwned(std::unique_ptr<PhysicsWorld>(new PhysicsWorld()));
  // The hook never outlives the world: both belong to the scene, and hooks only run inside RunFrame.
  scene.AddFrameHook(FramePhase::AfterFixedUpdate,
                     [&world, &scene] { world.Step(scene.GetClock().FixedDeltaTime()); });
  return world;
}

// Does not make a world on demand: enabling a joint in a scene without one ends in this exception.
PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  if (auto* world = scene.Systems().TryResolve<PhysicsWorld>()) return *world;
  throw std::logic_error(
      "the scene has no physics world: call PhysicsWorld::Attach(scene) before enabling colliders");
}

// Components may outlive the world, so their pointers to it are cleared here; Joint::OnDisable,
// for one, checks `world_` before calling back. The Impl destructor runs after this body, so the
// lists are still whole.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* collider : impl_->colliders) {
    collider->world_ = nullptr;
    collider->proxy_ = nullptr;
  }
  for (auto& body : impl_->bodies) {
    body->body->state_ = nullptr;
    body->body->world_ = nullptr;
  }
  for (auto& joint : impl_->joints) joint->joint->world_ = nullptr;
}

// In enable order. The reference is to the live list, so enabling or disabling a collider while
// looping over it breaks the loop.
const std::vector<Collider*>& PhysicsWorld::Colliders() const {
  return impl_->colliders;
}

float PhysicsWorld::FloorHeight() const {
  return impl_->floorHeight;
}

// Takes effect in the next step that moves bodies: a dynamic body whose origin ends up below this
// height is put to sleep. Raising or lowering it does not wake bodies already put to sleep.
void PhysicsWorld::SetFloorHeight(float height) {
  impl_->floorHeight = height;
}

// Walks up from the object itself, so the nearest body wins: a collider below an arm with a body,
// itself below a torso with a body, belongs to the arm. Only bodies now in the list count, so
// callers that add or remove a body must change the list before they ask. Returns nullptr when no
// body is found.
BodyState* BodyOf(PhysicsWorld::Impl& impl, const Object& object) {
  if (impl.bodies.empty()) return nullptr;
  for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
    for (auto& body : impl.bodies) {
      if (&body->body->GetObject() == &at->GetObject()) return body.get();
    }
  }
  return nullptr;
}

namespace {

// The object needs its collision shape by now, because Bullet computes its box on insertion; Sync
// therefore calls Rebuild first. Bullet also takes the group and mask here, and a later change of
// group means taking the object out and putting it in again.
void Insert(PhysicsWorld::Impl& impl, ColliderProxy& proxy) {
  impl.world.addCollisionObject(&proxy.object, proxy.group, group::MaskOf(proxy.group));
  proxy.inWorld = true;
  ++impl.insertsSinceTidy;
}

void Withdraw(PhysicsWorld::Impl& impl, ColliderProxy& proxy) {
  if (!proxy.inWorld) return;
  impl.world.removeCollisionObject(&proxy.object);
  proxy.inWorld = false;
}

// Puts the collider's current shape and pose into its Bullet object; throws what building the shape throws.
void Rebuild(PhysicsWorld::Impl& impl, ColliderProxy& proxy, const Shape& shape) {
  // A collider that only moved keeps its Bullet shape and just gets a new pose. A new size makes a
  // new shape and raises the version, which tells a body that its compound is out of date.
  const ShapeSize size = SizeOf(shape);
  if (!proxy.shape || size != proxy.size) {
    // The size is stored only after the shape exists. If MakeShape throws, the old shape and size
    // still belong together and the next attempt starts over.
    proxy.shape = MakeShape(size);
    proxy.size = size;
    proxy.object.setCollisionShape(proxy.shape.get());
    ++proxy.shapeVersion;
  }
  proxy.object.setWorldTransform(PoseOf(shape));
  // With the forced update of all boxes turned off, a moved collider's box would stay at the old
  // place without this call.
  if (proxy.inWorld) impl.world.updateSingleAabb(&proxy.object);
}

// The group the collider belongs in now.
int GroupOf(PhysicsWorld::Impl& impl, const Collider& collider) {
  // Triggers come first: a trigger carried by a body keeps its own group and does not become part
  // of the body's compound.
  if (collider.IsTrigger()) return group::kTrigger;
  return BodyOf(impl, collider.GetObject()) ? group::kBodyPart : group::kStatic;
}

}  // namespace

// Makes the collider's proxy but neither builds its shape nor inserts it; the next Sync does both.
// The proxy lives on the heap, so the pointers handed to Bullet and to the collider stay valid
// when the list grows.
void PhysicsWorld::Register(Collider& collider) {
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  // Sequence numbers are not reused, so a collider that is disabled and enabled again goes to the
  // end of the order that settles ties.
  proxy->sequence = impl_->nextSequence++;
  proxy->object.setUserIndex(kColliderObject);
  proxy->object.setUserPointer(proxy.get());
  proxy->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  // Never simulated: asleep, so Bullet neither recomputes its box nor pairs it with sleeping bodies.
  proxy->object.setActivationState(ISLAND_SLEEPING);
  proxy->group = GroupOf(*impl_, collider);
  // Built at the next query or step, so a collider with bad fields only fails those that reach it.
  proxy->broken = true;
  // `brokenCount` must match the number of proxies marked broken, since FilterCandidates does not
  // look for any while it is 0.
  ++impl_->brokenCount;
  collider.proxy_ = proxy.get();
  collider.world_ = this;
  impl_->colliders.push_back(&collider);
  impl_->proxies.push_back(std::move(proxy));
  if (BodyState* body = BodyOf(*impl_, collider.GetObject())) body->partsChanged = true;
  NoteColliderChange();
}

// The collider and proxy lists run in parallel, so one index serves both and both must be erased
// together. The Bullet object leaves the world before its proxy is destroyed.
void PhysicsWorld::Unregister(Collider& collider) {
  auto& colliders = impl_->colliders;
  auto& proxies = impl_->proxies;
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    if (proxies[i]->collider != &collider) continue;
    Withdraw(*impl_, *proxies[i]);
    if (proxies[i]->broken) --impl_->brokenCount;
    proxies.erase(proxies.begin() + static_cast<std::ptrdiff_t>(i));
    colliders.erase(colliders.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  // The body's parts may still point to the proxy just destroyed. With this flag set,
  // PartsOutOfDate returns before it looks at the parts, and the compound is rebuilt without the
  // collider.
  if (BodyState* body = BodyOf(*impl_, collider.GetObject())) body->partsChanged = true;
  collider.world_ = nullptr;
  collider.proxy_ = nullptr;
  NoteColliderChange();
  contacts_.Remove(collider);
}

// Moves the collider to another group when its trigger setting or the body above it changed. It
// must be registered, as the proxy is used unchecked.
void PhysicsWorld::NoteFilterChange(Collider& collider) {
  ColliderProxy& proxy = *collider.proxy_;
  const int wanted = GroupOf(*impl_, collider);
  if (wanted != proxy.group) {
    const bool wasIn = proxy.inWorld;
    Withdraw(*impl_, proxy);
    proxy.group = wanted;
    // A collider that was out, because it is broken or its pose is not finite, stays out. Sync
    // inserts it under the new group once it can be built.
    if (wasIn) Insert(*impl_, proxy);
    if (BodyState* body = BodyOf(*impl_, collider.GetObject())) body->partsChanged = true;
  }
  NoteColliderChange();
}

// Brings the Bullet objects up to their colliders. It returns at once when neither a collider nor
// a transform changed since the last run, which keeps repeated queries within a frame cheap.
// Otherwise each proxy is checked and only the outdated ones are rebuilt. One collider that cannot
// be built does not stop the others.
void PhysicsWorld::Sync() const {
  const std::uint64_t transformChanges = Transform::ChangeEpoch();
  if (syncedColliderChanges_ == colliderChanges_ && syncedTransformChanges_ == transformChanges) return;
  Impl& impl = *impl_;
  for (auto& each : impl.proxies) {
    ColliderProxy& proxy = *each;
    const Collider& collider = *proxy.collider;
    // IsBuilt alone is not enough: a direct call to WorldShape may already have rebuilt the shape,
    // leaving only the Bullet object behind. The differing build count shows that.
    if (!proxy.broken && collider.IsBuilt() && collider.buildCount_ == proxy.buildCount) continue;
    try {
      collider.Refresh();
      proxy.buildCount = collider.buildCount_;
      if (proxy.broken) {
        proxy.broken = false;
        --impl.brokenCount;
      }
      if (!IsFinite(collider.shape_)) {
        // A pose that is not a number would corrupt the broadphase's trees: out until it is one again. The
        // exact tests never hit such a shape anyway.
        Withdraw(impl, proxy);
      } else {
        Rebuild(impl, proxy, collider.shape_);
        if (!proxy.inWorld) Insert(impl, proxy);
      }
    } catch (const std::exception&) {
      // Left out of the broadphase; the queries that let it through build it again and throw.
      if (!proxy.broken) {
        // Counted only on the change from good to broken, so a collider that fails at every Sync
        // is still counted once.
        proxy.broken = true;
        ++impl.brokenCount;
        Withdraw(impl, proxy);
      }
    }
    // A changed field can shift a collider on its body without changing its size, as a new centre
    // does, and Rebuild then leaves the version alone. Colliders on the body's own object are not
    // checked for movement in the step, so the version must be raised here.
    if (proxy.fieldChanges != collider.fieldChanges_) {
      proxy.fieldChanges = collider.fieldChanges_;
      ++proxy.shapeVersion;
    }
  }
  // Inserting one by one leaves the broadphase's trees lopsided, which slows every query; once many
  // colliders came in (a level loading), they are rebuilt whole.
  if (impl.insertsSinceTidy * 4 > impl.proxies.size()) {
    // With 100 proxies this runs from the 26th insert on (26 * 4 = 104), while a few inserts into
    // a large world leave the trees alone.
    impl.broadphase.optimize();
    impl.insertsSinceTidy = 0;
  }
  syncedColliderChanges_ = colliderChanges_;
  // Stores the epoch read at the start, so a transform changed during the loop makes the next Sync
  // run again.
  syncedTransformChanges_ = transformChanges;
}

void PhysicsWorld::FilterCandidates(LayerMask mask, TriggerInteraction triggers) const {
  std::vector<Candidate>& candidates = impl_->candidates;
  if (impl_->brokenCount > 0) {
    for (auto& proxy : impl_->proxies) {
      // An entry of 0 keeps these from being cut off by the early stop in Cast. They cannot be in
      // the list twice, as a broken collider is not in the broadphase.
      if (proxy->broken) candidates.push_back({proxy.get(), 0.f});
    }
  }
  const bool skipTriggers = triggers == TriggerInteraction::Ignore;
  const bool everyLayer = mask == LayerMask::All();
  const auto filteredOut = [&](const Candidate& candidate) {
    const Collider& collider = *candidate.proxy->collider;
    // Runs before the exact tests, so a broken collider on a layer outside the mask does not make
    // the query throw.
    return (skipTriggers && collider.IsTrigger()) ||
           (!everyLayer && !mask.Contains(collider.GetObject().Layer()));
  };
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(), filteredOut), candidates.end());
  // Nearest entry first, so a query after the first hit can stop early; then in enable order.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.entry != b.entry ? a.entry < b.entry : a.proxy->sequence < b.proxy->sequence;
  });
}

void PhysicsWorld::CandidatesInBox(const glm::vec3& min, const glm::vec3& max, LayerMask mask,
                                   TriggerInteraction triggers) const {
  Sync();
  // All queries share this one buffer, so the candidates last only until the next query. Keeping
  // it also saves an allocation each time.
  impl_->candidates.clear();
  CollectInBox collect(impl_->candidates);
  impl_->broadphase.aabbTest(ToBullet(min), ToBullet(max), collect);
  FilterCandidates(mask, triggers);
}

// `direction` must have unit length, because `length`, `reach` and the entries are distances along
// it.
void PhysicsWorld::CandidatesAlong(const glm::vec3& from, const glm::vec3& direction, float length, float pad,
                                   LayerMask mask, TriggerInteraction triggers) const {
  Sync();
  impl_->candidates.clear();
  // An endless ray ends where the world's boxes end.
  btVector3 worldMin;
  btVector3 worldMax;
  impl_->broadphase.getBroadphaseAabb(worldMin, worldMax);
  float farthest = 0.f;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 at((corner & 1) ? worldMax.x() : worldMin.x(), (corner & 2) ? worldMax.y() : worldMin.y(),
                       (corner & 4) ? worldMax.z() : worldMin.z());
    // The corner farthest along the direction bounds how far the ray can still meet a box. From x
    // = 0 along +X with the world ending at x = 50, reach is 51 plus the pad. A world wholly
    // behind the origin leaves 0 here, and reach is just the pad and 1.
    farthest = std::max(farthest, glm::dot(at - from, direction));
  }
  const float reach = std::min(length, farthest + pad + 1.f);
  CollectAlong collect(impl_->candidates, from, direction, reach, pad);
  const btVector3 grow(pad, pad, pad);
  // Needs a finite reach: infinity times a zero component of the direction would make the end
  // point NaN.
  impl_->broadphase.rayTest(ToBullet(from), ToBullet(from + direction * reach), collect, -grow, grow);
  FilterCandidates(mask, triggers);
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

// Shared by the ray and sphere casts: no radius means a plain ray. Colliders already touching the
// sphere at its start are hits at distance 0; the rest go through the exact ray test. With
// `firstOnly` each hit shortens the reach for the candidates after it, so the hits found are no
// longer complete and only the nearest is returned.
std::vector<RaycastHit> PhysicsWorld::Cast(const Ray& ray, std::optional<float> sphereRadius,
                                           float maxDistance, LayerMask mask, TriggerInteraction triggers,
                                           bool firstOnly) const {
  if (sphereRadius && !(*sphereRadius >= 0.f)) {
    throw std::invalid_argument("sphere cast radius must be zero or more");
  }
  std::vector<RaycastHit> hits;
  // Negated so that a NaN distance gives no hits, just as a negative one does.
  if (!(maxDistance >= 0.f)) return hits;
  const float length = glm::length(ray.direction);
  const bool moves = length > 0.f && maxDistance > 0.f;
  // A ray that goes nowhere hits nothing, while a sphere that does not move still reports what it
  // touches where it stands.
  if (!sphereRadius && !moves) return hits;
  // Normalised so that distances are in world units: a direction of (0, 0, 2) with a maximum of 5
  // reaches 5 units, not 10.
  const glm::vec3 direction = length > 0.f ? ray.direction / length : glm::vec3(0.f);
  const float radius = sphereRadius.value_or(0.f);
  // A slightly wider margin than the exact test's: the broadphase may only ever let through more.
  const float pad = radius * 1.001f + 1e-4f;
  if (moves) {
    CandidatesAlong(ray.origin, direction, maxDistance, pad, mask, triggers);
  } else {
    CandidatesInBox(ray.origin - glm::vec3(pad), ray.origin + glm::vec3(pad), mask, triggers);
  }
  // Nearest hit so far when only the first one counts: farther colliders need no exact test.
  float reach = moves ? maxDistance : 0.f;
  for (const Candidate& candidate : impl_->candidates) {
    // Candidates come nearest entry first: the rest lie beyond the nearest hit.
    if (firstOnly && candidate.entry > reach) break;
    Collider& collider = *candidate.proxy->collider;
    const Shape& shape = collider.WorldShape();
    if (sphereRadius) {
      const glm::vec3 nearest = ClosestPoint(shape, ray.origin);
      if (glm::dot(ray.origin - nearest, ray.origin - nearest) <= radius * radius) {
        glm::vec3 normal = OutwardDirection(shape, ray.origin);
        // No outward direction can be told here, so the hit faces back along the cast, or up when
        // there is no movement.
        if (normal == glm::vec3(0.f)) normal = moves ? -direction : glm::vec3(0.f, 1.f, 0.f);
        hits.push_back({&collider, 0.f, nearest, normal});
        // Candidates that also start at 0 are still tested, and the sort below picks the one
        // enabled first.
        if (firstOnly) reach = 0.f;
        continue;
      }
      if (!moves) continue;
    }
    const auto hit = CastRay(shape, ray.origin, direction, reach, radius);
    if (!hit) continue;
    // The first two terms give the sphere's centre at the hit; going back by the radius against
    // the normal gives the touching point. A sphere of radius 0.5 from x = 0 along +X meets a wall
    // at x = 10 after 9.5, with normal (-1, 0, 0), so the point is 9.5 + 0.5 = 10.
    const glm::vec3 point = ray.origin + direction * hit->distance - hit->normal * radius;
    hits.push_back({&collider, hit->distance, point, hit->normal});
    if (firstOnly) reach = hit->distance;
  }

  // Nearest first; hits at the same distance in the order their colliders were enabled.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->proxy_->sequence < y.collider->proxy_->sequence;
  });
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
  // The rotation is normalised first, since a quaternion of another length would give a matrix
  // that is not a pure rotation.
  return Overlap(BoxShape{center, glm::mat3_cast(glm::normalize(rotation)), halfExtents}, mask, triggers);
}

// The query's bounding box picks the candidates and the exact test decides. Box candidates all
// have entry 0, so the result comes in enable order.
std::vector<Collider*> PhysicsWorld::Overlap(const Shape& query, LayerMask mask,
                                             TriggerInteraction triggers) const {
  btVector3 min;
  btVector3 max;
  AabbOf(query, min, max);
  CandidatesInBox(FromBullet(min), FromBullet(max), mask, triggers);
  std::vector<Collider*> found;
  for (const Candidate& candidate : impl_->candidates) {
    Collider& collider = *candidate.proxy->collider;
    if (Overlaps(query, collider.WorldShape())) found.push_back(&collider);
  }
  return found;
}

// Lists the collider pairs with at least one trigger whose boxes overlap, for the contacts to
// judge. It reads Bullet's pair cache as it stands, so Step has the broadphase refresh its pairs
// just before.
std::vector<TriggerContacts::Candidate> PhysicsWorld::TriggerCandidates() const {
  struct Keyed {
    std::uint64_t trigger;  // the trigger side's enable order (the earlier one of two triggers)
    std::uint64_t other;
    TriggerContacts::Candidate pair;
  };
  std::vector<Keyed> keyed;
  btOverlappingPairCache& cache = *impl_->broadphase.getOverlappingPairCache();
  const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    // Rigid bodies are passed over: their colliders are in the broadphase themselves and stand for
    // them here.
    if (a->getUserIndex() != kColliderObject || b->getUserIndex() != kColliderObject) continue;
    auto* first = static_cast<ColliderProxy*>(a->getUserPointer());
    auto* second = static_cast<ColliderProxy*>(b->getUserPointer());
    // Puts the earlier enabled collider first, so a pair looks the same whichever way round Bullet
    // stored it.
    if (first->sequence > second->sequence) std::swap(first, second);
    const bool firstIsTrigger = first->collider->IsTrigger();
    if (!firstIsTrigger && !second->collider->IsTrigger()) continue;
    const ColliderProxy* trigger = firstIsTrigger ? first : second;
    const ColliderProxy* other = firstIsTrigger ? second : first;
    // The sort keys and the pair can differ in order: for a solid collider 3 and a trigger 7 the
    // keys are 7, then 3, while the pair stays (3, 7). For two triggers both orders agree.
    keyed.push_back({trigger->sequence, other->sequence, {first->collider, second->collider}});
  }
  // The order in which contacts are told does not depend on Bullet's hashing.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
    return x.trigger != y.trigger ? x.trigger < y.trigger : x.other < y.other;
  });
  std::vector<TriggerContacts::Candidate> candidates;
  candidates.reserve(keyed.size());
  for (const Keyed& each : keyed) candidates.push_back(each.pair);
  return candidates;
}

}  // namespace fl::physics

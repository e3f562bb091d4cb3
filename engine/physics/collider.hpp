#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/ray.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/shapes/shape.hpp"
#include "engine/physics/transform_snapshot.hpp"
#include "engine/scene/component.hpp"

namespace fl::physics {

class PhysicsWorld;
class RigidBody;
struct ColliderProxy;

// A collision shape attached to an object. It follows the object's world pose and lossy scale and lives on
// the object's layer. While enabled on an active object it is in the scene's PhysicsWorld (attach one first):
// queries see it and it takes part in trigger contacts. Trigger colliders report contacts instead of
// blocking; queries still hit them unless told to ignore triggers.
class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);

  // The collider in world space as its transform and fields are now.
  const Shape& WorldShape() const;

  // This collider alone; nothing while it is disabled or its object inactive, nor from an origin inside it.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity);
  // The point of the collider nearest to `point` (the point itself when inside), whether enabled or not.
  glm::vec3 ClosestPoint(const glm::vec3& point) const;
  // The rigid body that carries this collider: the nearest enabled body on its object or an ancestor; nullptr
  // for a collider that stays where its transform puts it, or one not in the world.
  RigidBody* AttachedBody() const;

 protected:
  virtual Shape BuildWorldShape() const = 0;
  // Every setter of a field that shapes the collider calls this, so the world shape is rebuilt before use.
  void MarkShapeChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // Whether the world shape is built from the fields and pose as they are now.
  bool IsBuilt() const;
  void Refresh() const;

  PhysicsWorld* world_ = nullptr;   // set while registered
  ColliderProxy* proxy_ = nullptr;  // the collider's object in the world's Bullet world, while registered
  bool isTrigger_ = false;
  mutable bool shapeChanged_ = true;
  // Grows on every rebuild, so the world can tell that its Bullet object is out of date.
  mutable std::uint64_t buildCount_ = 0;
  // Grows on every change of a field, so a rigid body can tell that the collider moved on it.
  std::uint64_t fieldChanges_ = 0;
  mutable TransformSnapshot builtFrom_;
  mutable Shape shape_;
};

}  // namespace fl::physics

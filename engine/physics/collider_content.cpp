/*
 * Reads colliders from content into live components. Each reader starts from the component's
 * present values, lets the given fields overwrite them and passes the result to the setters. A
 * shape value out of range is reported through the field reader and not applied, so the collider
 * keeps its old one. Centre, trigger and enabled state share one reader.
 */
#include "engine/physics/collider_content.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace fl::physics {

namespace {

template <class T>
void ReadCommon(T& collider, assets::FieldReader& fields) {
  glm::vec3 center = collider.Center();
  bool isTrigger = collider.IsTrigger();
  // A collider may start switched off (a weapon's, until it is thrown off).
  bool enabled = collider.Enabled();
  fields.Optional("center", center);
  fields.Optional("isTrigger", isTrigger);
  fields.Optional("enabled", enabled);
  collider.SetCenter(center);
  collider.SetTrigger(isTrigger);
  collider.SetEnabled(enabled);
}

// Returns the radius to set: the one read when it is positive, otherwise the old one after
// reporting the problem. NaN fails the test too.
float ReadRadius(float radius, assets::FieldReader& fields) {
  const float fallback = radius;
  fields.Optional("radius", radius);
  if (radius > 0.f) return radius;
  fields.Problem("radius", "must be more than 0");
  return fallback;
}

void ReadBox(BoxCollider& box, assets::FieldReader& fields) {
  ReadCommon(box, fields);
  glm::vec3 size = box.Size();
  fields.Optional("size", size);
  // The size is taken whole or not at all: (1, 0, 1) leaves the old size in place.
  if (size.x > 0.f && size.y > 0.f && size.z > 0.f) {
    box.SetSize(size);
  } else {
    fields.Problem("size", "every side must be more than 0");
  }
}

void ReadSphere(SphereCollider& sphere, assets::FieldReader& fields) {
  ReadCommon(sphere, fields);
  sphere.SetRadius(ReadRadius(sphere.Radius(), fields));
}

void ReadCapsule(CapsuleCollider& capsule, assets::FieldReader& fields) {
  ReadCommon(capsule, fields);
  capsule.SetRadius(ReadRadius(capsule.Radius(), fields));
  float height = capsule.Height();
  int direction = capsule.Direction();
  fields.Optional("height", height);
  fields.Optional("direction", direction);
  // Height and direction are judged apart: a height of -1 is reported and dropped, while a
  // direction of 2 beside it is still set.
  if (height >= 0.f) {
    capsule.SetHeight(height);
  } else {
    fields.Problem("height", "must be 0 or more");
  }
  if (direction >= 0 && direction <= 2) {
    capsule.SetDirection(direction);
  } else {
    fields.Problem("direction", "must be 0 (X), 1 (Y) or 2 (Z)");
  }
}

}  // namespace

void RegisterColliderContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<BoxCollider>("BoxCollider", ReadBox);
  registry.RegisterComponent<SphereCollider>("SphereCollider", ReadSphere);
  registry.RegisterComponent<CapsuleCollider>("CapsuleCollider", ReadCapsule);
}

}  // namespace fl::physics

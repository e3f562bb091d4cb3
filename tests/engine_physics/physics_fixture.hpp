/*
 * Gives the physics tests a fresh scene with an attached world, and helpers that put one collider
 * on a new named object. The helpers return references to components that live in the scene, so a
 * test can go on changing them. Objects are placed first and shaped afterwards, which means a
 * collider's size is set once it already exists.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/scene.hpp"

namespace fl::physics::test {

// Allowed error per component, in world units, for distances, points and normals.
inline constexpr float kTolerance = 1e-4f;

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Normalises the axis, so any length but zero will do.
inline glm::quat Degrees(float angle, const glm::vec3& axis) {
  return glm::angleAxis(glm::radians(angle), glm::normalize(axis));
}

// A scene with a physics world and shortcuts for objects carrying one collider each.
class PhysicsTest : public ::testing::Test {
 public:
  SphereCollider& AddSphere(const std::string& name, const glm::vec3& position, float radius, int layer = 0) {
    auto& collider = Place(name, position, layer).AddComponent<SphereCollider>();
    collider.SetRadius(radius);
    return collider;
  }

  // Takes the full size, unlike OverlapBox, which takes half extents: size 2 reaches 1 to each
  // side.
  BoxCollider& AddBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                      const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f), int layer = 0) {
    Object& object = Place(name, position, layer);
    object.GetTransform().SetRotation(rotation);
    auto& collider = object.AddComponent<BoxCollider>();
    collider.SetSize(size);
    return collider;
  }

  // The height includes both caps: radius 0.5 and height 3 leave a straight part of 2. Direction
  // 0, 1 or 2 lays it along X, Y or Z.
  CapsuleCollider& AddCapsule(const std::string& name, const glm::vec3& position, float radius, float height,
                              int direction = 1, int layer = 0) {
    auto& collider = Place(name, position, layer).AddComponent<CapsuleCollider>();
    collider.SetRadius(radius);
    collider.SetHeight(height);
    collider.SetDirection(direction);
    return collider;
  }

  // Accepts null, so a missed query can be compared by name too.
  static std::string NameOf(const Collider* collider) {
    return collider ? collider->GetObject().Name() : "none";
  }

  // Must stay above the world, which is attached to it during member initialisation.
  Scene scene;
  PhysicsWorld& world = PhysicsWorld::Attach(scene);

 private:
  // Sets position and layer before the caller adds the collider, which therefore starts out in the
  // right place.
  Object& Place(const std::string& name, const glm::vec3& position, int layer) {
    Object& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.SetLayer(layer);
    return object;
  }
};

}  // namespace fl::physics::test

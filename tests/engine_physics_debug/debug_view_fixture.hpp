/*
 * Gives tests a scene whose colliders can be turned into a flat list of debug lines, and helpers
 * that look for a line or a point in that list. A test places colliders, then calls Lines(), which
 * takes the view's shapes as they are at that moment and breaks each into segments.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics_debug/physics_debug_view.hpp"
#include "engine/physics_debug/wireframe.hpp"
#include "engine/scene/scene.hpp"

namespace fl::physics::test {

inline constexpr float kTolerance = 1e-4f;

// Compares each axis on its own: points 0.00009 apart on all three axes are near, though their
// distance is about 0.00016.
inline bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kTolerance)));
}

// Whether `lines` hold the segment from-to, in either direction.
inline bool HasSegment(const std::vector<DebugLine>& lines, const glm::vec3& from, const glm::vec3& to) {
  return std::any_of(lines.begin(), lines.end(), [&](const DebugLine& line) {
    return (Near(line.from, from) && Near(line.to, to)) || (Near(line.from, to) && Near(line.to, from));
  });
}

// Whether some segment of `lines` starts or ends at `point`.
inline bool HasEndpoint(const std::vector<DebugLine>& lines, const glm::vec3& point) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const DebugLine& line) { return Near(line.from, point) || Near(line.to, point); });
}

// A scene with a physics world and a shown debug view, and objects carrying one collider each.
class DebugViewTest : public ::testing::Test {
 public:
  Object& Place(const std::string& name, const glm::vec3& position, int layer = 0) {
    Object& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.SetLayer(layer);
    return object;
  }

  SphereCollider& AddSphere(const glm::vec3& position, float radius, int layer = 0) {
    auto& collider = Place("sphere", position, layer).AddComponent<SphereCollider>();
    collider.SetRadius(radius);
    return collider;
  }

  BoxCollider& AddBox(const glm::vec3& position, const glm::vec3& size) {
    auto& collider = Place("box", position).AddComponent<BoxCollider>();
    collider.SetSize(size);
    return collider;
  }

  // Every line the view draws now.
  std::vector<DebugLine> Lines() const {
    std::vector<DebugLine> lines;
    // Keeps the order of the shapes, so the lines of the last shape end the list.
    for (const DebugShape& shape : view.Shapes()) AppendWireframe(shape, lines);
    return lines;
  }

  Scene scene;
  // Members are initialised in the order they are declared, so scene has to stay above the two
  // that attach to it.
  PhysicsWorld& world = PhysicsWorld::Attach(scene);
  // The true shows the view from the start; attached without it, as in ToggleKeyTest, it starts
  // hidden.
  PhysicsDebugView& view = PhysicsDebugView::Attach(scene, true);
};

}  // namespace fl::physics::test

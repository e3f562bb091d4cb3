#pragma once

#include <variant>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/physics/shapes/shape.hpp"

namespace fl::physics {

// A straight link between two points: a joint's anchors, a velocity.
struct DebugSegment {
  glm::vec3 from{0.f};
  glm::vec3 to{0.f};
};

using DebugGeometry = std::variant<SphereShape, BoxShape, CapsuleShape, DebugSegment>;

// One thing the physics debug view draws, in world space, seen by the cameras that render `layer`.
struct DebugShape {
  DebugGeometry geometry;
  Color color = Color::White;
  int layer = 0;
};

}  // namespace fl::physics

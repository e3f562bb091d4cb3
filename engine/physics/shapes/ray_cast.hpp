#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/shapes/shape.hpp"

namespace fl::physics {

struct ShapeHit {
  float distance = 0.f;
  glm::vec3 normal{0.f};  // unit, at the point of entry
};

// Where a ray (unit `direction`) first enters the shape grown by `inflate` (a sphere of that radius swept
// along the ray), no further than `maxDistance`. An origin inside the grown shape enters nothing.
std::optional<ShapeHit> CastRay(const Shape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, float inflate = 0.f);

}  // namespace fl::physics

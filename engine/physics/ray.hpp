#pragma once

#include <limits>

#include <glm/glm.hpp>

namespace fl::physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A half line in world space. Queries normalise the direction; a zero direction hits nothing.
struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};

  glm::vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace fl::physics

#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace fl::physics {

// Round shapes stay round under a non-uniform scale: they take the largest of the scaled axes.
inline float LargestOf(const glm::vec3& scale) {
  return std::max({scale.x, scale.y, scale.z});
}

}  // namespace fl::physics

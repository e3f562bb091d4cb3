#pragma once

#include <variant>

#include <glm/glm.hpp>

namespace fl::physics {

// Collider geometry resolved to world space: what every query and contact test works on.
struct SphereShape {
  glm::vec3 center{0.f};
  float radius = 0.f;
};

// An oriented box: `axes` holds the box's local X, Y and Z as unit columns.
struct BoxShape {
  glm::vec3 center{0.f};
  glm::mat3 axes{1.f};
  glm::vec3 halfExtents{0.f};

  glm::vec3 ToLocal(const glm::vec3& world) const { return glm::transpose(axes) * (world - center); }
  glm::vec3 ToWorld(const glm::vec3& local) const { return center + axes * local; }
};

// Every point within `radius` of the segment a-b.
struct CapsuleShape {
  glm::vec3 a{0.f};
  glm::vec3 b{0.f};
  float radius = 0.f;
};

using Shape = std::variant<SphereShape, BoxShape, CapsuleShape>;

}  // namespace fl::physics

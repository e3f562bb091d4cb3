#pragma once

#include <glm/glm.hpp>

namespace fl::physics {

class Collider;

// One hit of a raycast or sweep. For a sweep that starts overlapping the collider the distance is 0, the
// point is the collider's point nearest to the sweep's origin and the normal leads away from the collider.
struct RaycastHit {
  Collider* collider = nullptr;
  float distance = 0.f;
  glm::vec3 point{0.f};   // on the collider's surface
  glm::vec3 normal{0.f};  // unit, the surface's outward normal there
};

// Whether a query sees trigger colliders.
enum class TriggerInteraction {
  Collide,  // triggers are hit like solid colliders (the default of every query)
  Ignore,
};

}  // namespace fl::physics

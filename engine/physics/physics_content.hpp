#pragma once

#include "engine/assets/content_registry.hpp"

namespace fl::physics {

// Component "RigidBody": mass (kg, default 1; more than 0 unless kinematic), isKinematic (false),
// useGravity (true), linearDrag (0) and angularDrag (0.05), both per second and not negative; and the
// collider components of collider_content.hpp.
void RegisterPhysicsContent(assets::ContentRegistry& registry);

}  // namespace fl::physics

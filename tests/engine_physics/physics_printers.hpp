/*
 * Turns shapes, rays, masks and trigger settings into readable text when a test case fails.
 * GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
 * namespace of the types they print.
 */
#pragma once

#include <ostream>

#include "engine/physics/layer_mask.hpp"
#include "engine/physics/ray.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/shapes/shape.hpp"
#include "tests/support/param_cases.hpp"

// How the physics tests' cases print on failure; found by GoogleTest through the physics namespace.
namespace fl::physics {

inline void PrintTo(const SphereShape& s, std::ostream* os) {
  fl::test::PrintFields(os, "center", s.center, "radius", s.radius);
}
// Prints the three axes as vectors, since each column of the matrix is one of the box's own
// directions.
inline void PrintTo(const BoxShape& b, std::ostream* os) {
  fl::test::PrintFields(os, "center", b.center, "halfExtents", b.halfExtents, "axisX", b.axes[0], "axisY",
                        b.axes[1], "axisZ", b.axes[2]);
}
inline void PrintTo(const CapsuleShape& c, std::ostream* os) {
  fl::test::PrintFields(os, "a", c.a, "b", c.b, "radius", c.radius);
}
inline void PrintTo(const Ray& r, std::ostream* os) {
  fl::test::PrintFields(os, "origin", r.origin, "direction", r.direction);
}
// Switches the stream back to decimal afterwards, because std::hex would otherwise stick to later
// numbers.
inline void PrintTo(LayerMask mask, std::ostream* os) {
  *os << "LayerMask(0x" << std::hex << mask.Bits() << std::dec << ')';
}
inline void PrintTo(TriggerInteraction triggers, std::ostream* os) {
  *os << (triggers == TriggerInteraction::Collide ? "Collide" : "Ignore");
}

}  // namespace fl::physics

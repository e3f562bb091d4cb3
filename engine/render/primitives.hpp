#pragma once

#include <memory>

#include "engine/render/mesh.hpp"

namespace fl::primitives {

// Procedural meshes centred on the origin with +Y up. Segment counts below 3 (rings below 2) are raised.

// A box of the given full size.
std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.f));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
// Round-ended cylinder along Y; `height` is the full height including both caps (at least 2 radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 16, int rings = 8);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 16);
// Base at -height/2, tip at +height/2.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 16);
// A flat rectangle in the XZ plane facing +Y, with `tiles` texture repeats across it.
std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, float tiles = 1.f);
// A rectangle in the XY plane facing -Z (toward a camera that looks along +Z).
std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);

}  // namespace fl::primitives

#pragma once

#include <vector>

#include "engine/physics_debug/debug_shape.hpp"
#include "engine/render/debug_overlay.hpp"

namespace fl::physics {

// Segments of a full circle in the wireframes; half circles take half as many.
inline constexpr int kWireCircleSegments = 24;

// Adds the shape's wireframe in its colour and layer: a sphere as three great circles (in the world's XY, YZ
// and ZX planes), a box as its 12 edges, a capsule as a ring and two half circles at each end with four lines
// along its sides, a segment as itself.
void AppendWireframe(const DebugShape& shape, std::vector<DebugLine>& out);

}  // namespace fl::physics

#pragma once

#include "engine/physics/shapes/shape.hpp"

namespace fl::physics {

// True when the two shapes share at least one point (touching counts).
bool Overlaps(const Shape& first, const Shape& second);

}  // namespace fl::physics

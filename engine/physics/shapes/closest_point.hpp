#pragma once

#include <glm/glm.hpp>

#include "engine/physics/shapes/shape.hpp"

namespace fl::physics {

// The point of the shape nearest to `point`: the point itself when it lies inside.
glm::vec3 ClosestPoint(const Shape& shape, const glm::vec3& point);

// The unit direction that leads out of the shape from `point` (from the surface towards `point` when it is
// outside; through the nearest face when inside), or zero where no direction is defined (the centre of a
// sphere).
glm::vec3 OutwardDirection(const Shape& shape, const glm::vec3& point);

// The point of segment a-b nearest to `point`.
glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point);

// The squared distance between segments p1-q1 and p2-q2.
float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2);

}  // namespace fl::physics

#pragma once

#include <glm/glm.hpp>

namespace fl {

class Transform;

// Bends a chain of two bones (upper -> lower -> end, e.g. upper arm, forearm, hand; each below the one
// before) so that `end` reaches `goal` (world space), blended with the current pose by `weight` in [0, 1].
// The bend keeps the plane the chain bends in now (the elbow or knee keeps pointing the same way). A goal out
// of reach stretches the chain straight toward it; one closer than the chain can fold is met as near as it
// can be.
void SolveTwoBoneIk(Transform& upper, Transform& lower, const Transform& end, const glm::vec3& goal,
                    float weight);

// Turns `bone` so that its forward (+Z) points toward `target` (world), by `weight` in [0, 1] of the way.
void LookAt(Transform& bone, const glm::vec3& target, float weight);

}  // namespace fl

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/random.hpp"

namespace fl {

// The turning points of a shake, as offsets from the rest position, the last one zero so the shake ends where
// it began. There are vibrato × duration points (at least 2); each heads roughly opposite to the previous
// one, turned aside by up to `randomness` degrees, and reaches `strength` per axis, shrinking linearly to
// nothing when `fadeOut`.
std::vector<glm::vec3> MakeShakePath(Random& random, float duration, const glm::vec3& strength, int vibrato,
                                     float randomness, bool fadeOut);

}  // namespace fl

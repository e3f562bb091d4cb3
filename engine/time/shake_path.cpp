/*
 * Builds a shake by drawing one random direction, then repeatedly reversing it and tilting it by a
 * random angle, and closing the list with a zero offset.
 */
#include "engine/time/shake_path.hpp"

#include <algorithm>

#include "engine/core/math.hpp"

namespace fl {
namespace {

glm::vec3 RandomDirection(Random& random) {
  const glm::vec3 direction = math::Normalize(random.InsideUnitSphere());
  return direction == glm::vec3(0.f) ? math::Right() : direction;
}

// Some axis at right angles to `direction` (a unit vector).
glm::vec3 PerpendicularAxis(Random& random, const glm::vec3& direction) {
  glm::vec3 axis = math::Normalize(glm::cross(direction, RandomDirection(random)));
  // A random pick parallel to the direction gives a zero cross product, so up is tried next; right
  // covers a vertical direction.
  if (axis == glm::vec3(0.f)) axis = math::Normalize(glm::cross(direction, math::Up()));
  if (axis == glm::vec3(0.f)) axis = math::Right();
  return axis;
}

}  // namespace

std::vector<glm::vec3> MakeShakePath(Random& random, float duration, const glm::vec3& strength, int vibrato,
                                     float randomness, bool fadeOut) {
  // Vibrato 10 over 0.5 s gives 5 points; over 0.1 s it gives 1, raised to 2 so the division by
  // count - 1 below has a nonzero divisor.
  const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  std::vector<glm::vec3> path;
  path.reserve(static_cast<std::size_t>(count));
  glm::vec3 direction = RandomDirection(random);
  for (int i = 0; i < count - 1; ++i) {
    if (i > 0) {
      const float turn = random.Range(-randomness, randomness);
      direction = math::AngleAxis(turn, PerpendicularAxis(random, direction)) * -direction;
    }
    // With 5 points the fading sizes are 1, 0.75, 0.5 and 0.25, followed by the final zero.
    const float size = fadeOut ? static_cast<float>(count - 1 - i) / static_cast<float>(count - 1) : 1.f;
    path.push_back(direction * strength * size);
  }
  path.push_back(glm::vec3(0.f));
  return path;
}

}  // namespace fl

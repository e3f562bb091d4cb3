#include "engine/feedback/punch.hpp"

#include <algorithm>
#include <cmath>

namespace fl {

float PunchWave(float t, int vibrato, float elasticity) {
  if (t <= 0.f || t >= 1.f) return 0.f;
  const int swings = std::max(vibrato, 1);
  const float phase = t * static_cast<float>(swings);
  // Each swing is half a sine; the sine is zero between swings, so the steps in size never jump.
  const float swing = std::floor(phase);
  const float size = (static_cast<float>(swings) - swing) / static_cast<float>(swings);
  const float wave = std::sin(phase * 3.14159265f);
  return wave * size * (wave < 0.f ? elasticity : 1.f);
}

float KeyedShare(const std::vector<glm::vec2>& keys, float t) {
  if (keys.empty()) return 0.f;
  if (t <= keys.front().x) return keys.front().y;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].x) continue;
    const glm::vec2& a = keys[i - 1];
    const glm::vec2& b = keys[i];
    const float span = b.x - a.x;
    return span > 0.f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
  }
  return keys.back().y;
}

}  // namespace fl

#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace fl {

// The share of a punch's amount at progress t (0..1): `vibrato` swings of a sine, the first at full size and
// each later one smaller, those below rest scaled by `elasticity`; 0 at the start and at the end.
float PunchWave(float t, int vibrato, float elasticity);

// A curve through [time, value] keys, straight between them, holding the first and last values outside them;
// 0 without keys.
float KeyedShare(const std::vector<glm::vec2>& keys, float t);

}  // namespace fl

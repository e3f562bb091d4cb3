#pragma once

namespace fl {

// Strength 0 deals the base damage; every point of strength adds a tenth of it.
inline float WithStrength(float damage, float strength) {
  return damage + damage * strength / 10.f;
}

}  // namespace fl

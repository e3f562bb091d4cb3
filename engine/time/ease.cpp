/*
 * Turns progress into an eased value with one formula per ease type or a curve lookup.
 */
#include "engine/time/ease.hpp"

namespace fl {

float Evaluate(const Ease& ease, float t) {
  switch (ease.type) {
    case EaseType::Linear:
      return t;
    case EaseType::OutQuad:
      return t * (2.f - t);
    case EaseType::InCubic:
      return t * t * t;
    case EaseType::OutCubic: {
      const float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case EaseType::InOutCubic: {
      // The halves meet at t = 0.5: 4 * 0.125 is 0.5, and u = 1 gives 1 - 1/2.
      if (t < 0.5f) return 4.f * t * t * t;
      const float u = 2.f - 2.f * t;
      return 1.f - u * u * u / 2.f;
    }
    case EaseType::OutBack: {
      const float u = t - 1.f;
      return 1.f + (ease.overshoot + 1.f) * u * u * u + ease.overshoot * u * u;
    }
    case EaseType::Curve:
      // Without a curve, progress stays linear.
      return ease.curve ? ease.curve->Evaluate(t) : t;
  }
  return t;
}

}  // namespace fl

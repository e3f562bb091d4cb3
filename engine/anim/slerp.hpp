#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fl {

namespace slerp_detail {

// The polynomials below are evaluated in pairs of terms (Estrin's scheme) rather than one term after the
// other: the short chains of dependent steps let the processor overlap the bones' interpolations.

// arccos on [0, 1] as sqrt(1 − x) times a polynomial, within 2e-8 radians.
inline float ArcCosine(float x) {
  const float x2 = x * x;
  const float x4 = x2 * x2;
  const float p01 = 1.5707963050f + x * -0.2145988016f;
  const float p23 = 0.0889789874f + x * -0.0501743046f;
  const float p45 = 0.0308918810f + x * -0.0170881256f;
  const float p67 = 0.0066700901f + x * -0.0012624911f;
  return std::sqrt(1.f - x) * ((p01 + x2 * p23) + x4 * (p45 + x2 * p67));
}

// sine and cosine on [0, π/2] by their series, to float precision there (the first term left out is below
// 6e-8).
inline float Sine(float x) {
  const float y = x * x;
  const float y2 = y * y;
  const float s01 = 1.f + y * (-1.f / 6.f);
  const float s23 = 1.f / 120.f + y * (-1.f / 5040.f);
  const float s45 = 1.f / 362880.f + y * (-1.f / 39916800.f);
  return x * (s01 + y2 * (s23 + y2 * s45));
}
inline float Cosine(float x) {
  const float y = x * x;
  const float y2 = y * y;
  const float y4 = y2 * y2;
  const float c01 = 1.f + y * -0.5f;
  const float c23 = 1.f / 24.f + y * (-1.f / 720.f);
  const float c45 = 1.f / 40320.f + y * (-1.f / 3628800.f);
  return (c01 + y2 * c23) + y4 * (c45 + y2 * (1.f / 479001600.f));
}

// Closer than this the arc is a straight line to float precision (glm's own threshold).
inline constexpr float kLinearCosine = 1.f - 1.1920929e-7f;

}  // namespace slerp_detail

// Spherical interpolation from a to b by t along the shorter arc, as glm::slerp gives it (within float
// rounding), inline and without calls into the maths library: poses blend and sample rotations for every
// bone of every character each frame.
inline glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  float cosine = glm::dot(a, b);
  const float side = cosine < 0.f ? -1.f : 1.f;
  cosine = cosine * side > 1.f ? 1.f : cosine * side;
  float toA = 1.f - t;
  float toB = t;
  if (cosine < slerp_detail::kLinearCosine) {
    // The half-turn angle θ lies in [0, π/2]; sin((1 − t)θ) = sin θ cos tθ − cos θ sin tθ.
    const float angle = slerp_detail::ArcCosine(cosine);
    const float sine = std::sqrt(1.f - cosine * cosine);
    const float partSine = slerp_detail::Sine(t * angle);
    const float partCosine = slerp_detail::Cosine(t * angle);
    const float ratio = partSine / sine;
    toA = partCosine - cosine * ratio;
    toB = ratio;
  }
  toB *= side;
  return glm::quat(toA * a.w + toB * b.w, toA * a.x + toB * b.x, toA * a.y + toB * b.y,
                   toA * a.z + toB * b.z);
}

}  // namespace fl

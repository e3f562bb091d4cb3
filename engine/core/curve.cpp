/*
 * Keeps keyframes sorted by time and evaluates the curve between them. The constructor and AddKey
 * both reject non-finite times and preserve the order, which Evaluate's binary search depends on.
 * The factories build two-key curves through that same constructor.
 */
#include "engine/core/curve.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace fl {

namespace {

void CheckKey(const Keyframe& key) {
  // A NaN time would break the ordering that sorting and searching need.
  if (!std::isfinite(key.time)) throw std::invalid_argument("curve key time must be finite");
}

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  for (const Keyframe& key : keys_) CheckKey(key);
  std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time would divide by zero, so the slope becomes 0.
  const float slope = t1 == t0 ? 0.f : (v1 - v0) / (t1 - t0);
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float t0, float t1, float value) {
  return Curve({{t0, value}, {t1, value}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  return Curve({{t0, v0}, {t1, v1}});
}

void Curve::AddKey(const Keyframe& key) {
  CheckKey(key);
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierThan), key);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  // A time exactly on a key starts the segment at that key; among keys sharing a time, the last
  // one added wins.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;
  const Keyframe& from = *(next - 1);
  const Keyframe& to = *next;
  // Must come before the blend, where an infinite tangent times a zero weight would give NaN.
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

  // next is the first key strictly after time, so the span is positive.
  const float span = to.time - from.time;
  const float s = (time - from.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  // Tangents are per unit of time, so the span scales them to the segment. EaseInOut from 0 to 1
  // gives 0.15625 a quarter of the way along.
  return h00 * from.value + h10 * from.outTangent * span + h01 * to.value + h11 * to.inTangent * span;
}

}  // namespace fl

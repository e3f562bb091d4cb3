#pragma once

#include <vector>

namespace fl {

// One point of a curve. Tangents are slopes (value per unit of time) leaving the key to the left (in) and
// to the right (out); an infinite tangent makes the segment hold its left value (a step).
struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A keyframed curve evaluated by cubic Hermite interpolation between neighbouring keys. Before the first
// key and after the last one it holds their values. Values are not limited to [0, 1].
class Curve {
 public:
  Curve() = default;
  // Keys are sorted by time; throws std::invalid_argument for a key whose time is not finite.
  explicit Curve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  // The same value from t0 to t1.
  static Curve Constant(float t0, float t1, float value);
  // From (t0, v0) to (t1, v1), starting and ending with zero slope.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  // Inserts a key after any keys with the same time.
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }

  // 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace fl

#pragma once

#include <memory>

#include "engine/core/curve.hpp"

namespace fl {

enum class EaseType {
  Linear,
  OutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack,  // overshoots past the end value by an amount set by the overshoot, then settles
  Curve,    // a keyframed curve read over time 0..1
};

// The ease every tween gets unless told otherwise: fast start, gentle arrival.
inline constexpr EaseType kDefaultEase = EaseType::OutQuad;
// The overshoot of OutBack when none is given (about 10 % past the end value).
inline constexpr float kDefaultOvershoot = 1.70158f;

// How a tween's progress maps to the share of the way from its start to its end value.
struct Ease {
  EaseType type = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  std::shared_ptr<const Curve> curve;  // for EaseType::Curve
};

// The eased value of t in [0, 1]: 0 at t = 0 and 1 at t = 1 for every type but Curve, which gives whatever
// the curve holds; OutBack and curves may leave [0, 1] in between.
float Evaluate(const Ease& ease, float t);

}  // namespace fl

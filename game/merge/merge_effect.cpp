#include "game/merge/merge_effect.hpp"

namespace fl {

namespace {

// The burst is emitted over this many seconds, so it reads as one pop.
constexpr float kBurstDuration = 0.1f;

}  // namespace

void MergeEffect::Configure(const Color& color, int count, float size) {
  settings.duration = kBurstDuration;
  settings.looping = false;
  settings.playOnAwake = false;
  settings.startLifetime = 0.5f;
  settings.startSpeed = 2.5f;
  settings.startSize = size;
  settings.startColor = color;
  settings.endColor = Color{color.r, color.g, color.b, 0.f};
  settings.endSizeFactor = 0.3f;
  settings.rateOverTime = static_cast<float>(count) / kBurstDuration;
  settings.coneAngle = 180.f;
  settings.shapeRadius = 0.2f;
}

}  // namespace fl

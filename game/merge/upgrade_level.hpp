#pragma once

#include <vector>

#include "engine/core/color.hpp"

namespace fl {

// One upgrade level of an item kind: how much harder its weapon hits and how the item glows.
struct UpgradeLevel {
  float damageBonusPercent = 0.3f;
  Color rimColor = Color::White;
  float rimMin = 0.2f;
  float rimMax = 2.f;
  std::vector<Color> trailColors;
};

}  // namespace fl

#pragma once

#include "engine/scene/component.hpp"
#include "game/core/damage_type.hpp"

namespace fl {

class TextLabel;

// One figure in a merge tile's row of damage labels: the damage a weapon deals of one damage type, as a
// whole number. The tile lines the labels up by their widths, which the label keeps for one-character and
// longer texts.
class DamageInfo : public Component {
 public:
  TextLabel* textLabel = nullptr;
  DamageType damageType = DamageType::Default;
  // Widths in the label's parent space.
  float singleCharWidth = 0.f;
  float doubleCharWidth = 0.f;

  // Shows the damage without decimals (7.6 shows "8").
  void Setup(float damage);
  // singleCharWidth for a one-character text, else doubleCharWidth.
  float GetWidth() const;
};

}  // namespace fl

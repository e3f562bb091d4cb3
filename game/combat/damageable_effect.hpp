#pragma once

#include "game/core/damage_type.hpp"

namespace fl {

// A lasting effect that deals damage of one type; the damage labels show its total.
class DamageableEffect {
 public:
  virtual ~DamageableEffect() = default;
  virtual float TotalDamage() const = 0;
  virtual DamageType GetDamageType() const = 0;
};

}  // namespace fl

#pragma once

#include "engine/scene/component.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl {

// A step an enemy's incoming damage passes through before it is applied: it returns the record, possibly
// changed (a multiplier for one damage type), or only causes a side effect. The enemy's controller chains its
// processors in order, each receiving what the previous one returned.
class DamageProcessor : public Component {
 public:
  virtual EnemyDamage ProcessDamage(EnemyDamage damage) = 0;
};

}  // namespace fl

/*
 * Changes the level of an upgradable value and formats it as text.
 */
#include "game/economy/upgradable_value.hpp"

#include "engine/core/format.hpp"

namespace fl {

void UpgradableValue::Upgrade(int newLevel) {
  // Stored before the event fires, so listeners that read Level() see the new level. The value and
  // cost stay as constructed.
  level_ = newLevel;
  onUpgraded_.Invoke();
}

std::string UpgradableValue::ToString() const {
  return Format("{0} value: {1}, upgradeCost: {2}, upgradeAmount:{3}, level: {4}", name_, value_,
                upgradeCost_, upgradeAmount_, level_);
}

}  // namespace fl

#pragma once

#include <string>

#include "engine/core/event.hpp"

namespace fl {

// The value, next price and step of one characteristic at one level. Values are rebuilt from the
// progression asset whenever needed and never stored.
class UpgradableValue {
 public:
  UpgradableValue(int level, float value, float upgradeCost, float upgradeAmount, std::string name)
      : level_(level),
        value_(value),
        upgradeCost_(upgradeCost),
        upgradeAmount_(upgradeAmount),
        name_(std::move(name)) {}

  int Level() const { return level_; }
  float Value() const { return value_; }
  float UpgradeCost() const { return upgradeCost_; }
  float UpgradeAmount() const { return upgradeAmount_; }
  const std::string& Name() const { return name_; }

  // Sets the level and tells the owner of the characteristic, which stores it and rebuilds its values.
  void Upgrade(int newLevel);
  Event<>& OnUpgraded() { return onUpgraded_; }

  // "Health value: 58, upgradeCost: 75, upgradeAmount:8, level: 1"
  std::string ToString() const;

 private:
  int level_;
  float value_;
  float upgradeCost_;
  float upgradeAmount_;
  std::string name_;
  Event<> onUpgraded_;
};

}  // namespace fl

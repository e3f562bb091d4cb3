#pragma once

#include "game/core/forward.hpp"

namespace fl {

namespace GameMessages {

struct GetMoneyRequest {};

struct GetMoneyResult {
  int currentMoney = 0;
};

struct SpendMoneyRequest {
  int amount = 0;
};

// False when the balance was too low and nothing was spent.
struct SpendMoneyResult {
  bool isValid = false;
};

struct MoneyReceivedNotification {
  int amount = 0;
};

struct RecalculatePlayerCharacteristicsRequest {};

// Current and next level of each characteristic.
struct PlayerCharacteristicsUpdate {
  UpgradableValue* CurrentAttack = nullptr;
  UpgradableValue* CurrentHealth = nullptr;
  UpgradableValue* CurrentEarnings = nullptr;
  UpgradableValue* NextAttack = nullptr;
  UpgradableValue* NextHealth = nullptr;
  UpgradableValue* NextEarnings = nullptr;
};

struct PlayerUpgraded {};

}  // namespace GameMessages

struct MoneySpawned {
  int moneyCount = 0;
  int particlesCount = 0;
};

}  // namespace fl

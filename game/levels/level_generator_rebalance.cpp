#include "engine/core/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/economy/characteristic_levels.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_generator_service.hpp"

namespace fl {

// Enemies catch up with the player's upgrades only on returns to the menu at every upgradeEnemyLevelIndex-th
// level, so all levels between two rebalances are generated from the same snapshot.
void LevelGeneratorService::OnReturnToMenu(const GameMessages::ReturnToMenuIntention&) {
  const int index = GameplayControlService::CurrentLevelIndex();
  PreferenceStore& store = Store();
  if (store.GetInt(lastEnemyUpgradeLevelKey, -1) == index) return;
  if (index != 0 && (upgradeEnemyLevelIndex == 0 || index % upgradeEnemyLevelIndex != 0)) return;
  const CharacteristicLevels levels = CharacteristicLevels::Read(store);
  store.SetInt(lastEnemyUpgradeLevelKey, index);
  store.SetInt(lastPlayerHealthLevelKey, levels.health);
  store.SetInt(lastPlayerAttackLevelKey, levels.attack);
  log::Debug("Enemies rebalanced.");
}

void LevelGeneratorService::ClearEnemySaves() {
  PreferenceStore& store = Store();
  store.SetInt(lastEnemyUpgradeLevelKey, 0);
  store.SetInt(lastPlayerHealthLevelKey, 0);
  store.SetInt(lastPlayerAttackLevelKey, 0);
}

}  // namespace fl

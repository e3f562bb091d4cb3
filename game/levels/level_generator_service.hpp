#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/forward.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_generator_settings.hpp"

namespace fl {

class IBackgroundPresets;
class IElementsProgression;
class IItemsFactory;
class IRecipeBook;
class ItemsDatabase;
class PlayerCharacteristicsProgression;
class PredefinedLevel;
class PreferenceStore;
class EnemyStage;

// Builds the LevelData of every level: hand-made levels, regular levels generated from their index and bonus
// levels. Every draw comes from generators seeded with the level index, in a fixed order, so an index always
// gives the same level while the rebalance snapshot stays the same. Enemies are sized from the player's
// characteristic levels as they stood at the last rebalance.
class LevelGeneratorService : public Component, public LevelGeneratorSettings {
 public:
  // Clones the predefined level's stages, seeds the level with its index, fills lists that ask for random
  // items and gives the last fight the fatality death behaviour where the level allows it. Throws
  // std::logic_error when random items are asked for and no items factory is bound.
  std::unique_ptr<LevelData> GeneratePredefinedData(const PredefinedLevel& predefined, int levelIndex);
  // Start, [chest], regular fights, [boss]. Throws std::logic_error when the configuration cannot make a
  // level (no behaviour templates, a template without weapons, no bosses on a boss level, no progression).
  std::unique_ptr<LevelData> GenerateLevel(int levelIndex);
  // Start stage with the ingredients of the bonus items' recipes, then the bonus enemies. Throws
  // std::logic_error without bonus weapons or without a progression.
  std::unique_ptr<LevelData> GenerateBonusLevel(int levelIndex);
  // The reward cards of a regular level: the fixed list of that index, else skills and perks by chance.
  std::vector<InventoryItem> GenerateRewardsForLevel(int levelIndex) const;
  // Forgets the rebalance snapshot (0 under all three keys).
  void ClearEnemySaves();

  // The characteristic tables; when left unset, the one bound in the scene's services is used.
  const PlayerCharacteristicsProgression* playerUpgradeGenerator = nullptr;
  // Card kinds, filled from the items database when the service awakes.
  std::vector<const InventoryItemArchetype*> allSkills;
  std::vector<const InventoryItemArchetype*> allPerks;

 protected:
  void Awake() override;

 private:
  // The player's characteristic levels at the last rebalance.
  struct Snapshot {
    int healthLevel = 0;
    int attackLevel = 0;
  };

  std::vector<const ItemObject*> RandomItems(LevelRandom& random);
  PreferenceStore& Store() const;
  const PlayerCharacteristicsProgression& Progression() const;
  Snapshot ReadSnapshot() const;
  const ObjectTemplate* RegularEnemyTemplate() const;
  void AddRegularEnemies(LevelData& level, int count, bool bossLevel, const Snapshot& snapshot) const;
  void AddBoss(LevelData& level, const Snapshot& snapshot) const;
  void DistributeRewards(LevelData& level) const;
  std::vector<const ItemObject*> BonusStartItems(LevelRandom& random) const;
  // The rebalance on every return to the menu.
  void OnReturnToMenu(const GameMessages::ReturnToMenuIntention&);

  IItemsFactory* itemsFactory_ = nullptr;
  IElementsProgression* elementsProgression_ = nullptr;
  IRecipeBook* recipes_ = nullptr;
  IBackgroundPresets* background_ = nullptr;
  PreferenceStore* store_ = nullptr;
};

}  // namespace fl

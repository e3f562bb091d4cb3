#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/core/forward.hpp"
#include "game/items/inventory_item.hpp"
#include "game/levels/enemy_data.hpp"
#include "game/levels/level_stage_base.hpp"

namespace fl {

class ItemsPair;

// Lists of content items where "missing" and "empty" mean different things: a missing drop list makes the
// fight drop random items, an empty one drops nothing.
using ItemList = std::optional<std::vector<const ItemObject*>>;
// Entries may be null: a lootbox without a fixed pair.
using PairList = std::optional<std::vector<const ItemsPair*>>;
using RewardList = std::optional<std::vector<InventoryItem>>;

// A stage that carries reward cards.
class IItemsContainerReadonly {
 public:
  // The stage's reward items, or nullptr when it has no list at all.
  virtual const std::vector<InventoryItem>* Items() const = 0;

 protected:
  ~IItemsContainerReadonly() = default;
};

class LevelStageStart : public LevelStageBase {
 public:
  std::unique_ptr<LevelStageBase> Clone() const override;

  // Placed on the merge field at the start.
  ItemList StartItems;
  // Given with the start lootboxes.
  PairList StartPairs;
  // Place items even when lootboxes would be given.
  bool ForceDrop = false;
  // A predefined level fills a missing or empty StartItems with random items.
  bool CanGenerateRandomItems = false;
};

class EnemyStage : public LevelStageBase, public IItemsContainerReadonly {
 public:
  // A default enemy, empty drop and pair lists, empty rewards.
  EnemyStage();
  // Rewards start as a new empty list.
  EnemyStage(std::shared_ptr<EnemyData> enemyData, ItemList drop, PairList pairs);

  std::unique_ptr<LevelStageBase> Clone() const override;
  const std::vector<InventoryItem>* Items() const override { return Rewards ? &*Rewards : nullptr; }

  // Shared with the stage it was cloned from (the generator sets its death behaviour per preparation).
  std::shared_ptr<EnemyData> Data;
  // Dropped on the enemy's death; missing means random items.
  ItemList Drop;
  // Offered with this stage's lootboxes and in its item choice.
  PairList Pairs;
  // Reward cards won with this stage.
  RewardList Rewards;
  // A predefined level fills a missing or empty Drop with random items.
  bool CanGenerateRandomDrop = false;

 protected:
  EnemyStage(const EnemyStage&) = default;
};

// A fight against a boss.
class BossStage : public EnemyStage {
 public:
  BossStage() = default;
  BossStage(std::shared_ptr<EnemyData> enemyData, ItemList drop, PairList pairs);

  std::unique_ptr<LevelStageBase> Clone() const override;

 private:
  BossStage(const BossStage&) = default;
};

// The items a chest offers in slots 0, 1 and 2 when designers fix them; each may be absent.
struct ChestData {
  const ItemObject* OptionA() const { return optionA; }
  const ItemObject* OptionB() const { return optionB; }
  const ItemObject* OptionC() const { return optionC; }

  const ItemObject* optionA = nullptr;
  const ItemObject* optionB = nullptr;
  const ItemObject* optionC = nullptr;
};

class ChestStage : public LevelStageBase {
 public:
  std::unique_ptr<LevelStageBase> Clone() const override;

  ChestData Chest;
};

// The run after the last fight.
class LevelCompletionStage : public LevelStageBase {
 public:
  std::unique_ptr<LevelStageBase> Clone() const override;

  // Seconds the player keeps running.
  float FinishRunDuration = 0.f;
};

}  // namespace fl

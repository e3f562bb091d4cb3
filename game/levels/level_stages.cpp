/*
 * Constructs the stage records and copies them through the base class. Each Clone copy-constructs
 * its own concrete type, so a stage held by a base pointer keeps all its fields.
 */
#include "game/levels/level_stages.hpp"

#include <utility>

namespace fl {

std::unique_ptr<LevelStageBase> LevelStageStart::Clone() const {
  return std::make_unique<LevelStageStart>(*this);
}

// The lists exist but are empty, so a stage made this way drops nothing rather than random items.
EnemyStage::EnemyStage()
    : Data(std::make_shared<EnemyData>()),
      Drop(std::vector<const ItemObject*>{}),
      Pairs(std::vector<const ItemsPair*>{}),
      Rewards(std::vector<InventoryItem>{}) {}

// A missing list passed in stays missing.
EnemyStage::EnemyStage(std::shared_ptr<EnemyData> enemyData, ItemList drop, PairList pairs)
    : Data(std::move(enemyData)),
      Drop(std::move(drop)),
      Pairs(std::move(pairs)),
      Rewards(std::vector<InventoryItem>{}) {}

std::unique_ptr<LevelStageBase> EnemyStage::Clone() const {
  // Copying keeps the enemy data shared and gives new lists where lists exist.
  return std::unique_ptr<LevelStageBase>(new EnemyStage(*this));
}

BossStage::BossStage(std::shared_ptr<EnemyData> enemyData, ItemList drop, PairList pairs)
    : EnemyStage(std::move(enemyData), std::move(drop), std::move(pairs)) {}

std::unique_ptr<LevelStageBase> BossStage::Clone() const {
  // Uses new because the copy constructor is private, out of make_unique's reach. Without this
  // override a cloned boss would become a plain EnemyStage.
  return std::unique_ptr<LevelStageBase>(new BossStage(*this));
}

std::unique_ptr<LevelStageBase> ChestStage::Clone() const {
  return std::make_unique<ChestStage>(*this);
}

std::unique_ptr<LevelStageBase> LevelCompletionStage::Clone() const {
  return std::make_unique<LevelCompletionStage>(*this);
}

}  // namespace fl

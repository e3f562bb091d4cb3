#pragma once

#include <optional>

#include "engine/scene/component.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/levels/level_random.hpp"
#include "game/levels/level_stage_processor.hpp"

namespace fl {

class EnemyStage;

enum class EnemyStageStatus : int { APPROACHING_ENEMY = 0, MERGE = 1, FIGHT = 2, FINISHED = 3 };

// A fight stage: the enemy appears ahead of the player and both walk towards each other; when they meet the
// player merges until a weapon is equipped, then the fight runs. In a bonus level the player stands still,
// and fights after the first one skip the merge phase.
class EnemyStageProcessor : public Component, public ILevelStageProcessor {
 public:
  // One fight.
  struct State {
    EnemyStage* stage = nullptr;
    LevelData* levelData = nullptr;
    EnemyStageStatus status = EnemyStageStatus::APPROACHING_ENEMY;
    // The player holds a weapon, or the fight needs no merge phase.
    bool isPlayerReadyForFight = false;
    // Set when the stage brings its own pairs; the level's generator serves otherwise.
    std::optional<LevelRandom> ownPairsRandom;
    // The next entry of the stage's pairs to offer.
    int currentPairIndex = 0;
  };

  Event<StageResult>& OnStageFinished() override { return onStageFinished_; }
  void Process(LevelStageBase& stage, LevelData& levelData) override;
  // The player's weapon as the fights know it.
  ItemCraft* EquippedItem() const { return equippedItem_; }
  // The fight in progress; nullptr between fights.
  const State* CurrentState() const { return state_ ? &*state_ : nullptr; }
  // The generator the current fight draws its item pairs from; nullptr between fights.
  LevelRandom* ItemsPairsRandom();
  bool IsWaitingForBackground() const { return waitProcessing_; }

  Transform* enemySpawnLine = nullptr;
  Transform* playerTransform = nullptr;
  // Distance ahead of the player along the run axis (world z) at which the enemy starts.
  float enemySpawnOffset = 10.f;
  // The characters stop and face each other within this distance.
  float enemyStopDistance = 3.f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  static bool SkipsMergePhase(const EnemyStage& stage, const LevelData& level);
  void BeginFight();
  void PostMoveRequests() const;
  void SetMergeState() const;
  void StartFight();
  void OnBackgroundStateChanged(const GameMessages::BackgroundStateChanged& message);
  void OnPlayerEquipItem(const GameMessages::PlayerEquipItemNotification& message);
  void OnReplacePlayerEquipment(const ReplacePlayerEquipment& message);

  std::optional<State> state_;
  bool isBackgroundReady_ = true;
  // A fight stage waits for the background before its enemy appears.
  bool waitProcessing_ = false;
  ItemCraft* equippedItem_ = nullptr;
  Event<StageResult> onStageFinished_;
};

}  // namespace fl

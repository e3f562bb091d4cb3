#pragma once

#include "engine/scene/component.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/levels/level_stage_processor.hpp"

namespace fl {

class ChestStage;
class IBonusChest;
class IChestCamera;
class ObjectTemplate;

enum class ChestStageStatus : int { APPROACHING_CHEST = 0, SELECTING = 1, FINISHED = 2 };

// The chest stage: a chest appears ahead of the player, the player walks up to it, it opens, and the stage
// ends when the player has made the chest's choice. Without a chest template the stage ends at once.
class ChestStageProcessor : public Component, public ILevelStageProcessor {
 public:
  Event<StageResult>& OnStageFinished() override { return onStageFinished_; }
  void Process(LevelStageBase& stage, LevelData& levelData) override;
  ChestStageStatus Status() const { return status_; }

  const ObjectTemplate* chestTemplate = nullptr;
  Transform* bonusChestParent = nullptr;
  Transform* chestCameraTarget = nullptr;
  Transform* playerTransform = nullptr;
  // Distance ahead of the player along the run axis (world z).
  float chestSpawnOffset = 0.f;
  // The player stops and the chest opens within this distance.
  float chestStopDistance = 3.f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void CreateChest();
  void OnChestOpened();
  void OnChestItemChoosed(const ChestItemChoosedNotification&);

  IChestCamera* camerasBindings_ = nullptr;
  ChestStage* stage_ = nullptr;
  LevelData* levelData_ = nullptr;
  IBonusChest* chestInstance_ = nullptr;
  Object* chestObject_ = nullptr;
  ChestStageStatus status_ = ChestStageStatus::FINISHED;
  Event<StageResult> onStageFinished_;
};

}  // namespace fl

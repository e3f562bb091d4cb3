/*
 * Runs a chest stage from the spawned chest to the player's choice. Process stores the stage,
 * creates the chest and sets the player walking; Update measures the distance, then stops the
 * player and opens the chest. The chest's opened event unlocks merging, and the choice message
 * from the level's bus ends the stage. A non-null stage_ marks a stage in progress, and both
 * Update and the choice handler test it.
 */
#include "game/levels/chest_stage_processor.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {

void ChestStageProcessor::Awake() {
  // The chest camera is optional, so each use tests the pointer.
  camerasBindings_ = GetScene().Services().TryResolve<IChestCamera>();
  GameLevel::Instance()->MessagesBus().Subscribe<ChestItemChoosedNotification>(
      this, &ChestStageProcessor::OnChestItemChoosed);
}

void ChestStageProcessor::Process(LevelStageBase& stage, LevelData& levelData) {
  auto* chest = dynamic_cast<ChestStage*>(&stage);
  if (!chest) throw LevelDataError("Invalid stage type");
  if (!chestTemplate) {
    // No chest to walk to yet: the stage ends at once rather than holding the level.
    log::Line("The chest stage processor has no chest template: the chest stage ends at once");
    onStageFinished_.Invoke(StageResult::SUCCESS);
    return;
  }
  // Both pointers must be set before CreateChest, which reads them.
  stage_ = chest;
  levelData_ = &levelData;
  CreateChest();
  GameLevel::Instance()->MessagesBus().Publish(SetPlayerMovement{true});
  status_ = ChestStageStatus::APPROACHING_CHEST;
}

void ChestStageProcessor::CreateChest() {
  Object& object = GetScene().Instantiate(*chestTemplate, bonusChestParent);
  chestObject_ = &object;
  // Only z is replaced; x and y stay as instantiated. With the player at z 40 and an offset of 12
  // the chest stands at z 52.
  const glm::vec3 current = object.GetTransform().Position();
  const float playerZ = playerTransform ? playerTransform->Position().z : 0.f;
  const glm::vec3 position(current.x, current.y, playerZ + chestSpawnOffset);
  object.GetTransform().SetPosition(position);
  if (chestCameraTarget) chestCameraTarget->SetPosition(position);

  chestInstance_ = object.GetComponentInChildren<IBonusChest>(true);
  if (!chestInstance_) throw LevelDataError("The chest template has no chest component");
  // A chest after the first fight offers a health kit.
  int chestIndex = -1;
  // In a level of fight then chest, firstFight is 0 and chestIndex 1, so the kit is offered; with
  // the chest first it is 1 against 0 and is not. The cast also accepts classes derived from
  // EnemyStage.
  int firstFight = -1;
  for (int i = 0; i < static_cast<int>(levelData_->Stages.size()); ++i) {
    const LevelStageBase* candidate = levelData_->Stages[i].get();
    if (candidate == stage_ && chestIndex < 0) chestIndex = i;
    if (firstFight < 0 && dynamic_cast<const EnemyStage*>(candidate)) firstFight = i;
  }
  chestInstance_->SetUseHealthKit(firstFight < chestIndex);
  // Created only when absent: replacing an existing generator would restart its sequence in the
  // middle of the level.
  if (!levelData_->RandomGenerator) levelData_->RandomGenerator.emplace(levelData_->LevelIndex);
  const ChestData& data = stage_->Chest;
  chestInstance_->Init(data.OptionA(), data.OptionB(), data.OptionC(), *levelData_->RandomGenerator);
  chestInstance_->OnActuallyOpened().Add(this, &ChestStageProcessor::OnChestOpened);
  GameLevel::Instance()->MessagesBus().Publish(GameMessages::PlayerApproachingChest{});
}

void ChestStageProcessor::Update() {
  if (!stage_ || status_ != ChestStageStatus::APPROACHING_CHEST || !chestObject_ || !playerTransform) return;
  const float distance = std::fabs(playerTransform->Position().z - chestObject_->GetTransform().Position().z);
  // Only z counts, and the limit itself is outside: with the default of 3 the chest stays shut at
  // exactly 3 and opens at 2.9.
  if (distance >= chestStopDistance) return;
  GameLevel::Instance()->MessagesBus().Publish(SetPlayerMovement{false});
  chestInstance_->Open();
  if (camerasBindings_) camerasBindings_->SetChestCameraPriority(100);
}

void ChestStageProcessor::OnChestOpened() {
  // Each stage creates its own chest and subscribes to it, so the handler detaches from this one
  // once it has opened.
  chestInstance_->OnActuallyOpened().Remove(this, &ChestStageProcessor::OnChestOpened);
  // The player may merge, but not equip, while choosing.
  GameLevel::Instance()->MessagesBus().Publish(GameMessages::SetMergeFieldState{true, true});
}

void ChestStageProcessor::OnChestItemChoosed(const ChestItemChoosedNotification&) {
  if (camerasBindings_) camerasBindings_->SetChestCameraPriority(0);
  // A choice made while no chest stage runs (a chest opened some other way) ends nothing.
  if (!stage_) return;
  // Cleared before the event is raised: a listener may call Process for the next stage from inside
  // Invoke, and clearing afterwards would wipe that new stage.
  stage_ = nullptr;
  levelData_ = nullptr;
  status_ = ChestStageStatus::FINISHED;
  onStageFinished_.Invoke(StageResult::SUCCESS);
}

}  // namespace fl

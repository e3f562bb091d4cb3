#include "game/levels/enemy_stage_processor.hpp"

#include <typeinfo>

#include "game/core/game_level.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {

namespace {

MessageBus& Bus() {
  return GameLevel::Instance()->MessagesBus();
}

// The first fight of the level; a boss never counts as the first.
bool IsFirstFight(const EnemyStage& stage, const LevelData& level) {
  for (const auto& candidate : level.Stages) {
    if (candidate && typeid(*candidate) == typeid(EnemyStage)) return candidate.get() == &stage;
  }
  return false;
}

}  // namespace

void EnemyStageProcessor::Awake() {
  Bus().Subscribe<GameMessages::BackgroundStateChanged>(this, &EnemyStageProcessor::OnBackgroundStateChanged);
  Bus().Subscribe<GameMessages::PlayerEquipItemNotification>(this, &EnemyStageProcessor::OnPlayerEquipItem);
  Bus().Subscribe<ReplacePlayerEquipment>(this, &EnemyStageProcessor::OnReplacePlayerEquipment);
}

bool EnemyStageProcessor::SkipsMergePhase(const EnemyStage& stage, const LevelData& level) {
  return level.LevelType == LevelTypes::BONUS && !IsFirstFight(stage, level);
}

void EnemyStageProcessor::Process(LevelStageBase& stage, LevelData& levelData) {
  auto* fight = dynamic_cast<EnemyStage*>(&stage);
  if (!fight) throw LevelDataError("Invalid stage type");
  // A level made outside the generator has no generator yet; seed it from its index like any other level.
  if (!levelData.RandomGenerator) levelData.RandomGenerator.emplace(levelData.LevelIndex);

  state_.emplace();
  state_->stage = fight;
  state_->levelData = &levelData;
  if (fight->Pairs && !fight->Pairs->empty()) state_->ownPairsRandom.emplace(levelData.LevelIndex);

  if (isBackgroundReady_) {
    BeginFight();
  } else {
    waitProcessing_ = true;
    state_->isPlayerReadyForFight = SkipsMergePhase(*fight, levelData);
  }
}

LevelRandom* EnemyStageProcessor::ItemsPairsRandom() {
  if (!state_) return nullptr;
  return state_->ownPairsRandom ? &*state_->ownPairsRandom : &*state_->levelData->RandomGenerator;
}

void EnemyStageProcessor::BeginFight() {
  // Building the enemy at the spawn line (and announcing it) comes with the characters.
  PostMoveRequests();
  if (SkipsMergePhase(*state_->stage, *state_->levelData)) {
    // The kept weapon fights at once.
    state_->isPlayerReadyForFight = true;
    return;
  }
  SetMergeState();
  // Showing the item choice while lootboxes wait comes with the item choice.
  state_->isPlayerReadyForFight = false;
}

void EnemyStageProcessor::PostMoveRequests() const {
  // In a bonus level the player stands still and the enemy comes to it.
  if (state_->levelData->LevelType == LevelTypes::DEFAULT) Bus().Publish(SetPlayerMovement{true});
  Bus().Publish(SetEnemyMovement{true});
}

void EnemyStageProcessor::SetMergeState() const {
  Bus().Publish(GameMessages::SetMergeFieldState{true, false});
  Bus().Publish(GameMessages::FightingStateChange{false});
}

void EnemyStageProcessor::StartFight() {
  state_->status = EnemyStageStatus::FIGHT;
  Bus().Publish(GameMessages::SetMergeFieldState{false, false});
  Bus().Publish(GameMessages::FightingStateChange{true});
  // Hiding the item choice and the fight view of the cameras come with those subsystems.
}

void EnemyStageProcessor::Update() {
  if (!state_ || waitProcessing_) return;
  switch (state_->status) {
    case EnemyStageStatus::APPROACHING_ENEMY:
      // Until enemies exist there is nobody to walk to: the characters stop where they are and meet at once.
      // The enemy's stop in front of the player and the camera target group come with the characters.
      Bus().Publish(SetPlayerMovement{false});
      Bus().Publish(SetEnemyMovement{false});
      if (state_->isPlayerReadyForFight) {
        StartFight();
      } else {
        state_->status = EnemyStageStatus::MERGE;
      }
      break;
    case EnemyStageStatus::MERGE:
      if (state_->isPlayerReadyForFight) StartFight();
      break;
    case EnemyStageStatus::FIGHT:
    case EnemyStageStatus::FINISHED:
      // The fight ends with a death, which comes with the characters.
      break;
  }
}

void EnemyStageProcessor::OnBackgroundStateChanged(const GameMessages::BackgroundStateChanged& message) {
  isBackgroundReady_ = message.isReady;
  // Only a background that is in place lets the waiting fight begin.
  if (!state_ || !waitProcessing_ || !message.isReady) return;
  waitProcessing_ = false;
  BeginFight();
}

void EnemyStageProcessor::OnPlayerEquipItem(const GameMessages::PlayerEquipItemNotification& message) {
  if (!state_) return;
  state_->isPlayerReadyForFight = true;
  equippedItem_ = message.item;
  // Starting here also marks the fight as running, so the next frame does not start it a second time.
  if (state_->status == EnemyStageStatus::MERGE) StartFight();
}

// A weapon pulled over from the enemy is the one the player now holds.
void EnemyStageProcessor::OnReplacePlayerEquipment(const ReplacePlayerEquipment& message) {
  equippedItem_ = message.item;
}

}  // namespace fl

#pragma once

#include "game/core/forward.hpp"

namespace fl {

namespace GameMessages {

struct StartLevelRequest {
  bool isBonusLevelRequested = false;
};

struct LevelStartedNotification {
  LevelData* Data = nullptr;
};

struct LevelStageCompletedNotification {
  int StageIndex = 0;
  LevelStageBase* Stage = nullptr;
  bool Result = false;
};

struct LevelProcessingFinished {
  LevelProcessingData* ProcessingData = nullptr;
};

struct LevelIndexChanged {
  int CurrentLevelIndex = 0;
};

struct ReturnToMenuIntention {};

struct GameResetedNotification {};

struct FightingStateChange {
  bool IsFighting = false;
};

struct SetMergeFieldState {
  bool IsAvailable = false;
  // Dropping an item on the character is refused.
  bool EquipmentLogicLocked = false;
};

struct PlayerApproachingChest {};

struct EnemySpawned {};

// False when a background change starts, true once the new one is in place.
struct BackgroundStateChanged {
  bool isReady = false;
};

}  // namespace GameMessages

// The player's choice at a chest is complete.
struct ChestItemChoosedNotification {};

}  // namespace fl

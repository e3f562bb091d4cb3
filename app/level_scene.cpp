/*
 * Builds the level flow of the gameplay scene as components on one object. AddLevelServices
 * creates the object, adds the installer, copies the generator's settings from the content
 * database and points the chest and fight stages at the player. The level processing and the
 * gameplay control go on last, the latter with the hand-made levels in order. The world's root
 * objects must exist beforehand, because the player is looked up once by name.
 */
#include "app/level_scene.hpp"

#include "app/world_scene.hpp"
#include "engine/assets/content_database.hpp"
#include "game/economy/economy_content.hpp"
#include "game/economy/player_characteristics_progression.hpp"
#include "game/levels/balance_service.hpp"
#include "game/levels/chest_stage_processor.hpp"
#include "game/levels/enemy_stage_processor.hpp"
#include "game/levels/game_progress_tracking_service.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_complete_stage_processor.hpp"
#include "game/levels/level_content.hpp"
#include "game/levels/level_generator_content.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_processing_service.hpp"
#include "game/levels/level_start_stage_processor.hpp"
#include "game/levels/levels_installer.hpp"

namespace fl::app {

namespace {

// Seconds the player runs on after the last fight of a level that has no completion stage of its own.
constexpr float kDefaultFinishRunDuration = 2.f;

// Compares the names of root objects and stops at the first match; children are not searched.
// Returns null when no root has the name, and the caller stores that result as it is.
Transform* FindRootTransform(const Scene& scene, std::string_view name) {
  for (Object* object : scene.RootObjects()) {
    if (object->Name() == name) return &object->GetTransform();
  }
  return nullptr;
}

}  // namespace

void AddLevelServices(Scene& scene) {
  Object& flow = scene.CreateObject(kLevelFlowName);
  flow.AddComponent<LevelsInstaller>();
  flow.AddComponent<GameProgressTrackingService>();
  flow.AddComponent<BalanceService>();
  const auto& content = scene.Systems().Resolve<assets::ContentDatabase>();
  auto& generator = flow.AddComponent<LevelGeneratorService>();
  // The cast assigns just the settings base of the generator, so the loaded content replaces its
  // tuning values and leaves the rest of the component alone.
  static_cast<LevelGeneratorSettings&>(generator) = content.Get<LevelGeneratorSettings>(kLevelGeneratorName);
  // This is a pointer into the content database, not a copy, so the progression entry has to
  // outlive the generator.
  generator.playerUpgradeGenerator =
      &content.Get<PlayerCharacteristicsProgression>(kPlayerCharacteristicsName);

  flow.AddComponent<LevelStartStageProcessor>();
  auto& chest = flow.AddComponent<ChestStageProcessor>();
  chest.playerTransform = FindRootTransform(scene, kPlayerName);
  chest.bonusChestParent = &flow.GetTransform();
  auto& fight = flow.AddComponent<EnemyStageProcessor>();
  fight.playerTransform = FindRootTransform(scene, kPlayerName);
  flow.AddComponent<LevelCompleteStageProcessor>();

  auto& processing = flow.AddComponent<LevelProcessingService>();
  // completionStage is dereferenced as soon as the component is added, so it has to be set by
  // then.
  processing.completionStage->FinishRunDuration = kDefaultFinishRunDuration;
  processing.enableLogging = true;

  flow.AddComponent<GameplayControlService>().predefinedLevels = PredefinedLevelsInOrder(content);
}

}  // namespace fl::app

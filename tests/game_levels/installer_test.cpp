/*
 * Loads a gameplay scene made of a level object, a LevelsInstaller and the nine level services,
 * then looks at the scene's container. With the full set, each service must resolve once Load
 * returns. With one service left out, Load itself must throw a binding error. BuildFlow makes both
 * scenes, and the fixture supplies the preference store before a scene is loaded.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/levels/balance_service.hpp"
#include "game/levels/chest_stage_processor.hpp"
#include "game/levels/enemy_stage_processor.hpp"
#include "game/levels/game_progress_tracking_service.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_complete_stage_processor.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_processing_service.hpp"
#include "game/levels/level_start_stage_processor.hpp"
#include "game/levels/levels_installer.hpp"

namespace fl {
namespace {

// The level flow as a scene holds it; `skip` leaves one service out.
void BuildFlow(Scene& scene, int skip) {
  scene.CreateObject("Level").AddComponent<GameLevel>();
  Object& flow = scene.CreateObject("Level Flow");
  flow.AddComponent<LevelsInstaller>();
  // The position in this array is what skip counts: 0 is the progress tracking service, 1 the
  // balance service, 8 the gameplay control service. Reordering the entries changes which service
  // a test leaves out, and -1 matches no entry, so it adds them all.
  const std::function<void()> services[] = {
      [&] { flow.AddComponent<GameProgressTrackingService>(); },
      [&] { flow.AddComponent<BalanceService>(); },
      [&] { flow.AddComponent<LevelGeneratorService>(); },
      [&] { flow.AddComponent<LevelStartStageProcessor>(); },
      [&] { flow.AddComponent<EnemyStageProcessor>(); },
      [&] { flow.AddComponent<ChestStageProcessor>(); },
      [&] { flow.AddComponent<LevelCompleteStageProcessor>(); },
      [&] { flow.AddComponent<LevelProcessingService>(); },
      [&] { flow.AddComponent<GameplayControlService>(); },
  };
  for (int i = 0; i < static_cast<int>(std::size(services)); ++i) {
    if (i != skip) services[i]();
  }
}

class LevelsInstallerTest : public testing::Test {
 protected:
  // Bound before any test calls Load, so the store is already there when the scene's components
  // wake up.
  LevelsInstallerTest() { scene_.Systems().Bind<PreferenceStore>(store_); }
  // The objects go while store_ and scene_ are both still whole, since members are destroyed only
  // after this body has run.
  ~LevelsInstallerTest() override { scene_.DestroyAllObjects(); }
  MemoryPreferenceStore store_;
  Scene scene_;
};

TEST_F(LevelsInstallerTest, BindsEveryLevelServiceOfTheScene) {
  scene_.Load(FunctionSceneDescription("Gameplay", [](Scene& s) { BuildFlow(s, -1); }));
  di::Container& services = scene_.Services();
  // These two are compared by address, so the container must hand out the scene's own component;
  // the services below need only be bound.
  EXPECT_EQ(services.TryResolve<GameplayControlService>(), scene_.FindObjectOfType<GameplayControlService>());
  EXPECT_EQ(services.TryResolve<LevelProcessingService>(), scene_.FindObjectOfType<LevelProcessingService>());
  EXPECT_NE(services.TryResolve<GameProgressTrackingService>(), nullptr);
  EXPECT_NE(services.TryResolve<BalanceService>(), nullptr);
  EXPECT_NE(services.TryResolve<LevelGeneratorService>(), nullptr);
  EXPECT_NE(services.TryResolve<LevelStartStageProcessor>(), nullptr);
  EXPECT_NE(services.TryResolve<EnemyStageProcessor>(), nullptr);
  EXPECT_NE(services.TryResolve<ChestStageProcessor>(), nullptr);
  EXPECT_NE(services.TryResolve<LevelCompleteStageProcessor>(), nullptr);
}

// Skip 1 drops the balance service.
TEST_F(LevelsInstallerTest, AMissingServiceIsABindingError) {
  // The balance service is the one no other level service resolves in Awake.
  EXPECT_THROW(scene_.Load(FunctionSceneDescription("Gameplay", [](Scene& s) { BuildFlow(s, 1); })),
               di::BindingError);
}

}  // namespace
}  // namespace fl

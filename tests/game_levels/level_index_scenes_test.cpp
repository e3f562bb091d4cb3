#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/core/game_level.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_processing_data.hpp"

namespace fl {
namespace {

// A gameplay scene of its own: a store, a level bus and the level services, awake but not started.
struct GameplayScene {
  GameplayScene() {
    scene.Systems().Bind<PreferenceStore>(store);
    bus = &scene.CreateObject("Level").AddComponent<GameLevel>().MessagesBus();
    bus->Subscribe<GameMessages::LevelIndexChanged>(this, &GameplayScene::OnIndexChanged);
    Object& services = scene.CreateObject("Services");
    services.SetActive(false);
    scene.Services().Bind(services.AddComponent<LevelGeneratorService>());
    services.AddComponent<GameplayControlService>();
    services.SetActive(true);
  }
  ~GameplayScene() { scene.DestroyAllObjects(); }

  void WinRegularLevel() {
    LevelData level;
    LevelProcessingData data;
    data.LevelData = &level;
    data.IsCompletedSuccessfully = true;
    bus->Publish(GameMessages::LevelProcessingFinished{&data});
  }
  int StoredIndex() { return store.GetInt(GameplayControlService::CURRENT_LEVEL_KEY, -1); }
  void OnIndexChanged(const GameMessages::LevelIndexChanged& message) {
    announced.push_back(message.CurrentLevelIndex);
  }

  MemoryPreferenceStore store;
  Scene scene;
  MessageBus* bus = nullptr;
  std::vector<int> announced;
};

// The scene created last is the current one, yet a level won in the other advances and announces only that
// scene's own index.
TEST(LevelIndexScenes, EachSceneAdvancesAndAnnouncesItsOwnIndex) {
  GameplayScene first;
  first.store.SetInt(GameplayControlService::CURRENT_LEVEL_KEY, 4);
  GameplayScene second;
  second.store.SetInt(GameplayControlService::CURRENT_LEVEL_KEY, 9);

  first.WinRegularLevel();
  EXPECT_EQ(first.StoredIndex(), 5);
  EXPECT_EQ(first.announced, std::vector<int>{5});
  EXPECT_EQ(second.StoredIndex(), 9);
  EXPECT_EQ(second.announced, std::vector<int>{});
  EXPECT_EQ(GameplayControlService::CurrentLevelIndex(), 9);

  second.WinRegularLevel();
  EXPECT_EQ(second.StoredIndex(), 10);
  EXPECT_EQ(second.announced, std::vector<int>{10});
  EXPECT_EQ(first.StoredIndex(), 5);
  EXPECT_EQ(GameplayControlService::CurrentLevelIndex(), 10);
}

}  // namespace
}  // namespace fl

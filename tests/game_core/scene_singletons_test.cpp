// GameLevel::Instance() and GlobalSettings answer for the current scene, so scenes coexist.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/core/game_level.hpp"
#include "game/core/game_level_installer.hpp"
#include "game/core/global_settings.hpp"

namespace fl {
namespace {

// What the static accessors answered while this component's scene ran its frame.
struct Sighting {
  GameLevel* level;
  int abVariant;
  bool operator==(const Sighting&) const = default;
};

// The accessors are read inside Update because a scene counts as current while its own frame runs.
// One entry is added per frame, so the size of the list also shows how many frames the component
// ran.
class SingletonProbe : public Component {
 public:
  std::vector<Sighting> seen;

 protected:
  void Update() override { seen.push_back({GameLevel::Instance(), GlobalSettings::ABVariantIndex()}); }
};

// A scene with its own preference store and level.
struct LevelScene {
  explicit LevelScene(int abVariant) {
    // The store is bound before the level and probe are added, so both find it from the moment
    // they exist.
    scene.Systems().Bind<PreferenceStore>(store);
    store.SetInt("ABVariantIndex", abVariant);
    level = &scene.CreateObject("Level").AddComponent<GameLevel>();
    probe = &scene.CreateObject("Probe").AddComponent<SingletonProbe>();
  }

  // Declared ahead of the scene and therefore destroyed after it, since the scene is bound to this
  // very object.
  MemoryPreferenceStore store;
  Scene scene;
  GameLevel* level = nullptr;
  SingletonProbe* probe = nullptr;
};

TEST(SceneSingletons, TwoScenesEachSeeTheirOwnLevelAndSettings) {
  LevelScene first(1);
  // Both scenes exist before either runs a frame. If the accessors held one global value, the
  // first probe would report the second level and variant 2 instead of its own level and 1.
  LevelScene second(2);
  first.scene.RunFrame();
  second.scene.RunFrame();

  EXPECT_EQ(first.probe->seen, (std::vector<Sighting>{{first.level, 1}}));
  EXPECT_EQ(second.probe->seen, (std::vector<Sighting>{{second.level, 2}}));
  EXPECT_NE(&first.level->MessagesBus(), &second.level->MessagesBus());
  EXPECT_EQ(GameLevel::Of(first.scene), first.level);
  EXPECT_EQ(GameLevel::Instance(), second.level) << "outside of frames the scene created last is current";
}

TEST(SceneSingletons, ASecondLevelInOneSceneIsRefused) {
  LevelScene level(0);
  // The throw comes out of AddComponent itself, and the check after it shows that the refused
  // level did not displace the first.
  EXPECT_THROW(level.scene.CreateObject("Another Level").AddComponent<GameLevel>(), std::logic_error);
  EXPECT_EQ(GameLevel::Instance(), level.level);
}

TEST(SceneSingletons, ADestroyedLevelLeavesItsScene) {
  LevelScene level(0);
  level.scene.Destroy(level.level->GetObject());
  // A frame runs before the null check, so the test does not require the level to be gone as soon
  // as Destroy returns. After that the scene takes a new level, unlike in the test above.
  level.scene.RunFrame();
  EXPECT_EQ(GameLevel::Instance(), nullptr);
  GameLevel& replacement = level.scene.CreateObject("New Level").AddComponent<GameLevel>();
  EXPECT_EQ(GameLevel::Instance(), &replacement);
}

TEST(SceneSingletons, AGameplaySceneWithoutALevelFailsToLoad) {
  Scene scene;
  // The installer is present but no GameLevel is, so the missing binding surfaces from Load.
  const FunctionSceneDescription gameplay(
      "Gameplay", [](Scene& s) { s.CreateObject("Installers").AddComponent<GameLevelInstaller>(); });
  EXPECT_THROW(scene.Load(gameplay), di::BindingError);
}

}  // namespace
}  // namespace fl

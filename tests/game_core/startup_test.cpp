/*
 * Drives application start-up from a Boot scene to a Gameplay scene, and checks how delivered
 * remote values change the global settings. The fixture binds a memory store, time and two
 * scripted services, registers both scenes and loads Boot, after which the tests run frames and
 * trigger the services by hand. Completing the advertising service opens the way to Gameplay,
 * while delivering an analytics config updates the settings. The settings and App::Instance() are
 * static accessors, so they depend on the scene that the fixture built last. Services have to be
 * bound before Boot is loaded, because the app is created during that load.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "engine/services/scripted_services.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "engine/time/time_systems.hpp"
#include "game/core/app.hpp"
#include "game/core/game_level.hpp"
#include "game/core/game_level_installer.hpp"
#include "game/core/global_settings.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// Records whether the level object was there when the gameplay scene's components awoke.
struct LevelProbe : Component {
  // Static, so a test can read it without finding the component. It keeps its value until another
  // probe awakes.
  static inline bool sawLevel = false;
  void Awake() override { sawLevel = GameLevel::Instance() != nullptr; }
};

class Startup : public testing::Test {
 protected:
  // Gameplay creates the probe before the level on purpose: the probe can see a level in Awake
  // only if every object of the scene is built before components awake. Only Boot is loaded here,
  // and reaching Gameplay is left to the code under test.
  Startup() {
    scene_.Systems().Bind<PreferenceStore>(store_);
    TimeSystems::Attach(scene_);
    scene_.Systems().Bind<AdvertisingService>(advertising_);
    scene_.Systems().Bind<AnalyticsService>(analytics_);
    auto boot = std::make_shared<FunctionSceneDescription>(
        "Boot", [](Scene& s) { s.CreateObject("App").AddComponent<App>(); });
    auto gameplay = std::make_shared<FunctionSceneDescription>("Gameplay", [](Scene& s) {
      s.CreateObject("Probe").AddComponent<LevelProbe>();
      Object& level = s.CreateObject("Level");
      level.AddComponent<GameLevel>();
      level.AddComponent<GameLevelInstaller>();
    });
    scene_.SetBuildScenes({boot, gameplay});
    scene_.Load(*boot);
  }
  // The destructor body runs before any member is destroyed, so components are torn down while the
  // scene and the services they may use still exist.
  ~Startup() override { scene_.DestroyAllObjects(); }

  App& TheApp() { return *scene_.FindObjectOfType<App>(); }

  // The store and services come before scene_ because members are destroyed in reverse order,
  // which makes the scene go first.
  MemoryPreferenceStore store_;
  ScriptedAdvertisingService advertising_;
  ScriptedAnalyticsService analytics_;
  Scene scene_;
};

TEST_F(Startup, GameplaySceneWaitsForTheAdvertisingServiceAndKeepsTheApp) {
  // Thirty frames without an answer from the advertising service must not move the app on.
  // Instance() stays null during the wait, although the App component is already in the Boot
  // scene.
  for (int frame = 0; frame < 30; ++frame) scene_.RunFrame();
  EXPECT_EQ(scene_.ActiveSceneName(), "Boot");
  EXPECT_FALSE(App::IsIntegrationsInited());
  EXPECT_EQ(App::Instance(), nullptr);

  // The flag changes within this call, before another frame runs. The scene change takes longer,
  // and the test allows it three frames.
  advertising_.CompleteInitialization();
  EXPECT_TRUE(App::IsIntegrationsInited());
  for (int frame = 0; frame < 3; ++frame) scene_.RunFrame();
  EXPECT_EQ(scene_.ActiveSceneName(), "Gameplay");
  EXPECT_TRUE(LevelProbe::sawLevel) << "the level object exists before the scene's components awake";
  ASSERT_NE(App::Instance(), nullptr);
  EXPECT_EQ(scene_.FindObjectOfType<App>(), App::Instance()) << "the app survives the scene load";
  // The container and the static accessor have to agree on one level object, since game code can
  // reach it either way.
  EXPECT_EQ(&scene_.Services().Resolve<GameLevel>(), GameLevel::Instance());
}

struct RemoteCase {
  const char* name;
  // Raw config strings by key, as the analytics service would deliver them. Numbers arrive as
  // text, so the cases can include values that do not parse.
  std::map<std::string, std::string, std::less<>> values;
  // Stored as the level reached. AB_INDEX is accepted at 0 and ignored at 1.
  int currentLevel;
  // A negative number means that nothing is written to the store. The settings then read -1 as the
  // variant, which is also the expected result whenever AB_INDEX is ignored.
  int storedVariant;
  // What the settings read afterwards.
  int abVariant;
  int fatalityVariant;
  // The config gives a percentage and the setting holds a fraction, so "50" becomes 0.5. Results
  // are held within 0 and 1.
  float fatalityChance;
  bool fatalityOnBosses;
  // The first part of DIFFICULTY is a percentage added to 1, so 50 gives 1.5. Results are held
  // within 0.1 and 10: 1000 would give 11 and becomes 10, while -95 would give 0.05 and becomes
  // 0.1.
  float healthFactor;
  // The second part of DIFFICULTY works in the same way, so -20 gives 0.8.
  float strengthFactor;
  // Values held at the end of their range are each logged as a warning.
  std::size_t warnings = 0;

  friend void PrintTo(const RemoteCase& c, std::ostream* out) {
    test::PrintFields(out, "name", c.name, "values", c.values, "currentLevel", c.currentLevel,
                      "storedVariant", c.storedVariant, "abVariant", c.abVariant, "fatalityVariant",
                      c.fatalityVariant, "fatalityChance", c.fatalityChance, "fatalityOnBosses",
                      c.fatalityOnBosses, "healthFactor", c.healthFactor, "strengthFactor", c.strengthFactor);
  }
};

class RemoteValues : public Startup, public testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteValues, AreAppliedBlockByBlock) {
  const RemoteCase& c = GetParam();
  store_.SetInt("CurrentLv", c.currentLevel);
  // An earlier variant has to be in place before delivery, because a stored one wins: with 1
  // stored, AB_INDEX "2" leaves 1.
  if (c.storedVariant >= 0) GlobalSettings::SetABVariantIndex(c.storedVariant);
  scene_.RunFrame();  // the app starts and registers
  analytics_.config.values = c.values;
  // Capturing starts after the app has started, so warnings from start-up are not counted.
  const test::CapturedLog log;
  analytics_.Deliver();
  EXPECT_EQ(log.At(log::Level::Warning).size(), c.warnings);
  EXPECT_EQ(GlobalSettings::ABVariantIndex(), c.abVariant);
  EXPECT_EQ(GlobalSettings::FatalityVariantIndex(), c.fatalityVariant);
  EXPECT_FLOAT_EQ(GlobalSettings::FatalityChance(), c.fatalityChance);
  EXPECT_EQ(GlobalSettings::FatalityOnBosses(), c.fatalityOnBosses);
  EXPECT_FLOAT_EQ(GlobalSettings::EnemiesHealthFactor(), c.healthFactor);
  EXPECT_FLOAT_EQ(GlobalSettings::EnemiesStrengthFactor(), c.strengthFactor);
}

// The defaults show in the "Nothing" case: variant -1, fatality type 0, chance 0.33, bosses
// allowed and both factors 1. A part that does not parse spoils its whole block but no other:
// "10,x" leaves both factors at 1 rather than giving 1.1 for health, while FATALITY_TP "1" in the
// same config is still applied. Warnings count values held at a limit, so the two integer extremes
// give 2, whereas exactly 100 percent is in range and gives none. Rejected text gives no warning
// either.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteValues,
    testing::Values(
        RemoteCase{"Nothing", {}, 0, -1, -1, 0, 0.33f, true, 1.f, 1.f},
        RemoteCase{"AllValid",
                   {{"FATALITY_TP", "2"},
                    {"FATALITY_CH", "50"},
                    {"FATALITY_BS", "0"},
                    {"DIFFICULTY", "50,-20"},
                    {"AB_INDEX", "3"}},
                   0,
                   -1,
                   3,
                   2,
                   0.5f,
                   false,
                   1.5f,
                   0.8f},
        RemoteCase{"ClampedDifficulty", {{"DIFFICULTY", "1000,0"}}, 0, -1, -1, 0, 0.33f, true, 10.f, 1.f, 1},
        RemoteCase{"LowDifficulty", {{"DIFFICULTY", "-95,0"}}, 0, -1, -1, 0, 0.33f, true, 0.1f, 1.f, 1},
        RemoteCase{"DifficultyAtTheIntegerLimits",
                   {{"DIFFICULTY", "2147483647,-2147483648"}},
                   0,
                   -1,
                   -1,
                   0,
                   0.33f,
                   true,
                   10.f,
                   0.1f,
                   2},
        RemoteCase{"FatalityChanceAtTheIntegerLimitHeldAtCertain",
                   {{"FATALITY_CH", "2147483647"}},
                   0,
                   -1,
                   -1,
                   0,
                   1.f,
                   true,
                   1.f,
                   1.f,
                   1},
        RemoteCase{"NegativeFatalityChanceHeldAtNever",
                   {{"FATALITY_CH", "-500"}},
                   0,
                   -1,
                   -1,
                   0,
                   0.f,
                   true,
                   1.f,
                   1.f,
                   1},
        RemoteCase{"FatalityChanceOfAHundred", {{"FATALITY_CH", "100"}}, 0, -1, -1, 0, 1.f, true, 1.f, 1.f},
        RemoteCase{"ThreePartsChangeNothing", {{"DIFFICULTY", "1,2,3"}}, 0, -1, -1, 0, 0.33f, true, 1.f, 1.f},
        RemoteCase{"UnparsedPartFailsOnlyItsBlock",
                   {{"DIFFICULTY", "10,x"}, {"FATALITY_CH", "abc"}, {"FATALITY_TP", "1"}},
                   0,
                   -1,
                   -1,
                   1,
                   0.33f,
                   true,
                   1.f,
                   1.f},
        RemoteCase{
            "NegativeFatalityTypeIgnored", {{"FATALITY_TP", "-5"}}, 0, -1, -1, 0, 0.33f, true, 1.f, 1.f},
        RemoteCase{"UnknownFatalityTypeStored", {{"FATALITY_TP", "7"}}, 0, -1, -1, 7, 0.33f, true, 1.f, 1.f},
        RemoteCase{"AbAfterTheFirstLevelIgnored", {{"AB_INDEX", "2"}}, 1, -1, -1, 0, 0.33f, true, 1.f, 1.f},
        RemoteCase{"AbWithAStoredVariantIgnored", {{"AB_INDEX", "2"}}, 0, 1, 1, 0, 0.33f, true, 1.f, 1.f},
        RemoteCase{"AbNotANumberIgnored", {{"AB_INDEX", "two"}}, 0, -1, -1, 0, 0.33f, true, 1.f, 1.f}),
    test::ByName{});

TEST_F(Startup, TheFirstAppIsReplacedByALaterOne) {
  advertising_.CompleteInitialization();
  scene_.RunFrame();
  App* first = App::Instance();
  ASSERT_NE(first, nullptr);
  // The handle can report that its object is gone. The raw pointer cannot, and must not be used
  // once the app is destroyed.
  Handle<App> firstHandle(first);
  scene_.CreateObject("App again").AddComponent<App>();
  // Two frames let the new app start and the old one be removed. The test pins down which of the
  // two goes: the earlier one, even though it was already the registered instance.
  scene_.RunFrame();
  scene_.RunFrame();
  EXPECT_FALSE(firstHandle.Alive());
}

}  // namespace
}  // namespace fl

/*
 * Checks the registry that ties a stage record type to its type name, reader, writer, creator and
 * processor type. The first test holds the game's own registry against a table written out by
 * hand. The next two build small registries and try registrations that must throw, then look at
 * what was kept. The last one assembles a scene that lacks a single processor and expects the
 * failure when its services are activated, before a level runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/levels/chest_stage_processor.hpp"
#include "game/levels/enemy_stage_processor.hpp"
#include "game/levels/game_progress_tracking_service.hpp"
#include "game/levels/level_complete_stage_processor.hpp"
#include "game/levels/level_processing_service.hpp"
#include "game/levels/level_stages.hpp"
#include "game/levels/level_start_stage_processor.hpp"
#include "game/levels/predefined_level.hpp"
#include "game/levels/stage_kinds.hpp"

namespace fl {
namespace {

// Every stage record the game has, with the processor that runs it.
struct KindCase {
  const char* name;
  std::shared_ptr<LevelStageBase> stage;
  // A std::type_index can be copied and compared as a member, which a std::type_info does not
  // allow.
  std::type_index processor;
};

TEST(StageKinds, EveryStageRecordIsOneRegisteredKind) {
  const StageKinds& kinds = StageKinds::Game();
  // The rows stand in registration order, because the names collected from them are compared with
  // the registry as a sequence. EnemyStage and BossStage share one processor, so a processor type
  // does not identify a kind.
  const KindCase cases[] = {
      {"LevelStageStart", std::make_shared<LevelStageStart>(), typeid(LevelStartStageProcessor)},
      {"EnemyStage", std::make_shared<EnemyStage>(), typeid(EnemyStageProcessor)},
      {"BossStage", std::make_shared<BossStage>(), typeid(EnemyStageProcessor)},
      {"ChestStage", std::make_shared<ChestStage>(), typeid(ChestStageProcessor)},
      {"LevelCompletionStage", std::make_shared<LevelCompletionStage>(), typeid(LevelCompleteStageProcessor)},
  };
  // A kind added to the game without a row here fails at this point.
  ASSERT_EQ(kinds.All().size(), std::size(cases));
  std::vector<std::string_view> names;
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The stage is held as a LevelStageBase, so the kind has to be found from the object's dynamic
    // type. Comparing pointers below shows that the lookup by name reaches the very same entry.
    const StageKind* kind = kinds.Of(*c.stage);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind, kinds.Find(c.name));
    EXPECT_EQ(c.stage->TypeName(), c.name);
    EXPECT_EQ(kind->processorType, c.processor);
    EXPECT_EQ(typeid(*kind->create()), typeid(*c.stage));
    EXPECT_TRUE(kind->write(*c.stage).is_object());
    names.emplace_back(c.name);
  }
  std::vector<std::string_view> registered;
  for (const StageKind& kind : kinds.All()) registered.emplace_back(kind.name);
  EXPECT_EQ(registered, names) << "kinds keep their registration order";
}

// These two do as little as a reader and a writer can, so a refused registration must have another
// cause than what they do.
void ReadNothing(ChestStage&, assets::FieldReader&) {}
json::Value WriteNothing(const ChestStage&) {
  return json::Value::object();
}

TEST(StageKinds, ARegistrationMissingAPartIsRefused) {
  struct Case {
    const char* name;
    std::string kindName;
    StageKinds::Reader<ChestStage> read;
    StageKinds::Writer<ChestStage> write;
    const char* message;
  };
  const Case cases[] = {
      {"NoReader", "ChestStage", {}, WriteNothing, "stage kind \"ChestStage\" needs a reader and a writer"},
      {"NoWriter", "ChestStage", ReadNothing, {}, "stage kind \"ChestStage\" needs a reader and a writer"},
      {"NoName", "", ReadNothing, WriteNothing, "a stage kind needs a type name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageKinds kinds;
    try {
      kinds.Register<ChestStage, ChestStageProcessor>(c.kindName, c.read, c.write);
      // This is reached only when Register did not throw. ADD_FAILURE does not end the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "registered";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    // A refused registration must leave no partial entry behind.
    EXPECT_TRUE(kinds.All().empty());
  }
}

TEST(StageKinds, AKindIsRegisteredOnce) {
  StageKinds kinds;
  kinds.Register<ChestStage, ChestStageProcessor>("ChestStage", ReadNothing, WriteNothing);
  // The call is wrapped in a lambda because the comma between its template arguments would split
  // it into two arguments of the EXPECT_THROW macro.
  const auto registerChestTwice = [&] {
    kinds.Register<ChestStage, ChestStageProcessor>("ChestStage", ReadNothing, WriteNothing);
  };
  EXPECT_THROW(registerChestTwice(), std::invalid_argument);
  try {
    // The name is new here and only the record type repeats, so this reaches a different check
    // from the one above.
    kinds.Register<ChestStage, ChestStageProcessor>("Chest", ReadNothing, WriteNothing);
    ADD_FAILURE() << "one record type under two names";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "stage kind \"Chest\" has the stage type of \"ChestStage\"");
  }
  EXPECT_EQ(kinds.All().size(), 1u);
}

// A scene whose level processing lacks the processor of one kind refuses to start, naming what is missing.
TEST(StageKinds, AKindWithoutAProcessorStopsTheSceneFromStarting) {
  MemoryPreferenceStore store;
  Scene scene;
  scene.Systems().Bind<PreferenceStore>(store);
  scene.CreateObject("Level").AddComponent<GameLevel>();
  Object& services = scene.CreateObject("Services");
  // The object stays inactive while its components are added, so that the start, and the exception
  // with it, waits for SetActive(true) inside the try block.
  services.SetActive(false);
  scene.Services().Bind(services.AddComponent<GameProgressTrackingService>());
  scene.Services().Bind(services.AddComponent<LevelStartStageProcessor>());
  scene.Services().Bind(services.AddComponent<EnemyStageProcessor>());
  scene.Services().Bind(services.AddComponent<LevelCompleteStageProcessor>());
  services.AddComponent<LevelProcessingService>();
  try {
    services.SetActive(true);
    ADD_FAILURE() << "started without a chest stage processor";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(),
                 "No processor for ChestStage stages: the scene needs a fl::ChestStageProcessor");
  }
  scene.DestroyAllObjects();
}

}  // namespace
}  // namespace fl

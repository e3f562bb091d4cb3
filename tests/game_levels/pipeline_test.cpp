#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/items/inventory.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/levels/chest_stage_processor.hpp"
#include "game/levels/enemy_stage_processor.hpp"
#include "game/levels/game_progress_tracking_service.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_complete_stage_processor.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_processing_service.hpp"
#include "game/levels/level_start_stage_processor.hpp"
#include "game/levels/predefined_level.hpp"

namespace fl {
namespace {

// A processor that answers with a scripted result at once.
class ScriptedProcessor : public ILevelStageProcessor {
 public:
  explicit ScriptedProcessor(std::vector<std::string>& order, StageResult result)
      : order_(order), result_(result) {}
  Event<StageResult>& OnStageFinished() override { return finished_; }
  void Process(LevelStageBase& stage, LevelData&) override {
    order_.push_back(std::string(stage.TypeName()));
    finished_.Invoke(result_);
  }

 private:
  std::vector<std::string>& order_;
  StageResult result_;
  Event<StageResult> finished_;
};

class Pipeline : public testing::Test {
 protected:
  Pipeline() {
    GlobalSettings::UseStore(&store);
    Object& level = scene.CreateObject("Level");
    level.AddComponent<GameLevel>();
    bus().Subscribe<GameMessages::LevelStageCompletedNotification>(
        [](const GameMessages::LevelStageCompletedNotification& m) { Completed().push_back(m); });
    bus().Subscribe<GameMessages::LevelProcessingFinished>(
        [](const GameMessages::LevelProcessingFinished& m) { Finished().push_back(m); });
    bus().Subscribe<GameMessages::LevelIndexChanged>(
        [](const GameMessages::LevelIndexChanged& m) { IndexChanges().push_back(m.CurrentLevelIndex); });
    Completed().clear();
    Finished().clear();
    IndexChanges().clear();
    Object& services = scene.CreateObject("Services");
    services.SetActive(false);
    tracking = &services.AddComponent<GameProgressTrackingService>();
    generator = &services.AddComponent<LevelGeneratorService>();
    processing = &services.AddComponent<LevelProcessingService>();
    control = &services.AddComponent<GameplayControlService>();
    completion = &services.AddComponent<LevelCompleteStageProcessor>();
    scene.Services().Bind(*tracking);
    scene.Services().Bind(*generator);
    scene.Services().Bind<Inventory>(inventory);
    processing->SetProcessor<LevelStartStageProcessor>(start);
    processing->SetProcessor<EnemyStageProcessor>(fights);
    processing->SetProcessor<ChestStageProcessor>(chests);
    processing->SetProcessor<LevelCompleteStageProcessor>(finish);
    services.SetActive(true);
  }
  ~Pipeline() override {
    scene.DestroyAllObjects();
    GlobalSettings::UseStore(nullptr);
  }

  static MessageBus& bus() { return GameLevel::Instance()->MessagesBus(); }
  static std::vector<GameMessages::LevelStageCompletedNotification>& Completed() {
    static std::vector<GameMessages::LevelStageCompletedNotification> list;
    return list;
  }
  static std::vector<GameMessages::LevelProcessingFinished>& Finished() {
    static std::vector<GameMessages::LevelProcessingFinished> list;
    return list;
  }
  static std::vector<int>& IndexChanges() {
    static std::vector<int> list;
    return list;
  }

  MemoryPreferenceStore store;
  SystemWallClock wallClock;
  Inventory inventory{store, wallClock};
  Scene scene;
  std::vector<std::string> order;
  ScriptedProcessor start{order, ILevelStageProcessor::StageResult::SUCCESS};
  ScriptedProcessor fights{order, ILevelStageProcessor::StageResult::SUCCESS};
  ScriptedProcessor chests{order, ILevelStageProcessor::StageResult::SUCCESS};
  ScriptedProcessor finish{order, ILevelStageProcessor::StageResult::SUCCESS};
  GameProgressTrackingService* tracking = nullptr;
  LevelGeneratorService* generator = nullptr;
  LevelProcessingService* processing = nullptr;
  GameplayControlService* control = nullptr;
  LevelCompleteStageProcessor* completion = nullptr;
};

TEST_F(Pipeline, RunsStagesInOrderAndAppendsTheCompletionStageOnce) {
  LevelData level;
  level.Stages.push_back(std::make_shared<LevelStageStart>());
  level.Stages.push_back(std::make_shared<EnemyStage>());
  bus().Publish(GameMessages::LevelStartedNotification{&level});
  EXPECT_EQ(order, (std::vector<std::string>{"LevelStageStart", "EnemyStage", "LevelCompletionStage"}));
  ASSERT_EQ(Completed().size(), 3u);
  EXPECT_EQ(Completed()[2].StageIndex, 2);
  ASSERT_EQ(Finished().size(), 1u);
  EXPECT_TRUE(Finished()[0].ProcessingData->IsCompletedSuccessfully);

  order.clear();
  processing->StartProcessingLevel(level);
  EXPECT_EQ(level.Stages.size(), 3u) << "a level ending with a completion stage gets no second one";
}

TEST_F(Pipeline, TheFirstFailureEndsTheLevelWithoutRewards) {
  ScriptedProcessor losing{order, ILevelStageProcessor::StageResult::FAIL};
  processing->SetProcessor<EnemyStageProcessor>(losing);
  LevelData level;
  auto fight = std::make_shared<EnemyStage>();
  fight->Rewards->emplace_back(nullptr, 2);
  level.Stages = {std::make_shared<LevelStageStart>(), fight, std::make_shared<EnemyStage>()};
  bus().Publish(GameMessages::LevelStartedNotification{&level});
  EXPECT_EQ(order, (std::vector<std::string>{"LevelStageStart", "EnemyStage"}));
  ASSERT_EQ(Finished().size(), 1u);
  EXPECT_FALSE(Finished()[0].ProcessingData->IsCompletedSuccessfully);
  EXPECT_EQ(Finished()[0].ProcessingData->Rewards.size(), 1u) << "a failed fight's cards are tracked";
  EXPECT_TRUE(inventory.Items().empty()) << "but never reach the inventory";
}

TEST_F(Pipeline, FaultyLevelsAreRefused) {
  LevelData empty;
  try {
    processing->StartProcessingLevel(empty);
    FAIL() << "an empty level must be refused";
  } catch (const LevelDataError& error) {
    EXPECT_STREQ(error.what(), "Can't process level without stages.");
  }
  LevelData wrong;
  wrong.Stages.push_back(std::make_shared<ChestStage>());
  try {
    completion->Process(*wrong.Stages[0], wrong);
    FAIL() << "the completion processor takes only completion stages";
  } catch (const LevelDataError& error) {
    EXPECT_STREQ(error.what(), "Invalid stage type");
  }
}

TEST_F(Pipeline, OnlyAWonRegularLevelAdvancesTheIndex) {
  struct Case {
    LevelTypes type;
    bool won;
    std::vector<int> changes;
  };
  for (const Case& c : {Case{LevelTypes::DEFAULT, false, {}}, Case{LevelTypes::BONUS, true, {}},
                        Case{LevelTypes::DEFAULT, true, {1}}}) {
    IndexChanges().clear();
    store.SetInt("CurrentLv", 0);
    LevelData level;
    level.LevelType = c.type;
    LevelProcessingData data;
    data.LevelData = &level;
    data.IsCompletedSuccessfully = c.won;
    bus().Publish(GameMessages::LevelProcessingFinished{&data});
    EXPECT_EQ(IndexChanges(), c.changes);
    EXPECT_EQ(GameplayControlService::CurrentLevelIndex(), c.changes.empty() ? 0 : 1);
  }
}

TEST_F(Pipeline, StartRequestsUseThePredefinedLevelOfTheStoredIndex) {
  PredefinedLevel first;
  first.MutableStages().push_back(std::make_unique<EnemyStage>());
  PredefinedLevel second;
  second.MutableStages().push_back(std::make_unique<LevelStageStart>());
  control->predefinedLevels = {&first, &second};
  store.SetInt("CurrentLv", 1);
  bus().Publish(GameMessages::StartLevelRequest{false});
  ASSERT_NE(control->CurrentLevelData(), nullptr);
  EXPECT_EQ(control->CurrentLevelData()->LevelIndex, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"LevelStageStart", "LevelCompletionStage"}));
  ASSERT_NE(tracking->ProcessingData(), nullptr);
  EXPECT_EQ(tracking->ProcessingData()->LevelData, control->CurrentLevelData());

  store.SetInt("CurrentLv", 2);
  EXPECT_THROW(bus().Publish(GameMessages::StartLevelRequest{false}), std::logic_error)
      << "an index past the predefined levels needs the generator";
}

TEST_F(Pipeline, ThePredefinedLevelsLastFightGetsTheFatality) {
  PredefinedLevel predefined;
  predefined.MutableStages().push_back(std::make_unique<EnemyStage>());
  predefined.MutableStages().push_back(std::make_unique<EnemyStage>());
  const auto* fatality = reinterpret_cast<const PlayerDeathBehaviour*>(&predefined);
  generator->fatalityDeathBehaviour = fatality;
  auto level = generator->GeneratePredefinedData(predefined, 3);
  EXPECT_EQ(dynamic_cast<EnemyStage&>(*level->Stages[0]).Data->playerDeathBehaviour, nullptr);
  EXPECT_EQ(dynamic_cast<EnemyStage&>(*level->Stages[1]).Data->playerDeathBehaviour, fatality);
  predefined.SetCanProvideFatality(false);
  level = generator->GeneratePredefinedData(predefined, 3);
  EXPECT_EQ(dynamic_cast<EnemyStage&>(*level->Stages[1]).Data->playerDeathBehaviour, nullptr)
      << "a new preparation clears what the shared enemy data carried";
  ASSERT_TRUE(level->RandomGenerator);
  EXPECT_EQ(level->RandomGenerator->Next(2147483647), LevelRandom(3).Next(2147483647));
}

TEST_F(Pipeline, ANewPlayerGoesStraightIntoTheFirstLevel) {
  PredefinedLevel first;
  first.MutableStages().push_back(std::make_unique<LevelStageStart>());
  control->predefinedLevels = {&first};
  scene.RunFrame();
  ASSERT_NE(control->CurrentLevelData(), nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"LevelStageStart", "LevelCompletionStage"}));
}

TEST_F(Pipeline, AReturningPlayerWaitsForTheMenu) {
  store.SetInt("CurrentLv", 2);
  scene.RunFrame();
  EXPECT_EQ(control->CurrentLevelData(), nullptr);
  EXPECT_TRUE(order.empty());
}

TEST_F(Pipeline, TheCompletionRunLastsItsDuration) {
  store.SetInt("CurrentLv", 1);  // no automatic first level
  processing->SetProcessor<LevelCompleteStageProcessor>(*completion);
  LevelData level;
  auto run = std::make_shared<LevelCompletionStage>();
  run->FinishRunDuration = 0.5f;
  level.Stages.push_back(run);
  processing->StartProcessingLevel(level);
  for (int frame = 0; frame < 30; ++frame) scene.RunFrame();
  EXPECT_TRUE(Finished().empty()) << "half a second is 30 frames";
  scene.RunFrame();
  scene.RunFrame();
  EXPECT_EQ(Finished().size(), 1u);
}

TEST_F(Pipeline, AWonLevelsRewardsReachTheSavedInventory) {
  InventoryItemArchetype::Definition definition;
  definition.archetypeId = 7;
  definition.stackType = InventoryItemArchetype::StackType::STACKABLE;
  const InventoryItemArchetype coins(definition);
  store.SetInt("CurrentLv", 1);  // no automatic first level
  LevelData level;
  for (int count : {2, 3}) {
    auto fight = std::make_shared<EnemyStage>();
    fight->Rewards->emplace_back(&coins, count);
    level.Stages.push_back(fight);
  }
  bus().Publish(GameMessages::LevelStartedNotification{&level});
  ASSERT_EQ(Finished().size(), 1u);
  ASSERT_NE(Finished()[0].ProcessingData, nullptr);
  EXPECT_TRUE(Finished()[0].ProcessingData->IsCompletedSuccessfully);
  EXPECT_EQ(inventory.GetItemsCount(coins), 5);
  EXPECT_EQ(store.GetString(std::string(Inventory::INVENTORY_KEY), ""),
            R"({"Data":["{\"Count\":5,\"ArchetypeId\":7}"]})")
      << "the inventory is saved once the rewards are in";
}

}  // namespace
}  // namespace fl

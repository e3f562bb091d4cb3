/*
 * Drives the level services through the level's message bus and checks what they announce, store
 * and put into the inventory. A started level is handed stage by stage to the processor registered
 * for each stage type; a win leads to rewards, a saved inventory and a higher stored level index.
 * Scripted processors answer at once, so a whole level runs inside a single Publish and can be
 * checked on the next line. Tests of starting and of timed stages run scene frames instead.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <stdexcept>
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
#include "tests/support/captured_log.hpp"

namespace fl {
namespace {

// A processor that answers with a scripted result at once.
class ScriptedProcessor : public ILevelStageProcessor {
 public:
  // The order list is shared by reference between processors, so it shows the sequence across
  // stage types; it must outlive them.
  explicit ScriptedProcessor(std::vector<std::string>& order, StageResult result)
      : order_(order), result_(result) {}
  Event<StageResult>& OnStageFinished() override { return finished_; }
  void Process(LevelStageBase& stage, LevelData&) override {
    // Recorded before the event is raised, because a handler may run the next stage inside Invoke;
    // recording afterwards would list the stages backwards.
    order_.push_back(std::string(stage.TypeName()));
    finished_.Invoke(result_);
  }

 private:
  std::vector<std::string>& order_;
  StageResult result_;
  Event<StageResult> finished_;
};

// Wakes the real services with scripted processors in place and collects the three bus messages
// that the tests check.
class Pipeline : public testing::Test {
 protected:
  Pipeline() {
    scene_.Systems().Bind<PreferenceStore>(store_);
    Object& level = scene_.CreateObject("Level");
    level.AddComponent<GameLevel>();
    // The handlers capture nothing and write to static lists, reached through the functions below.
    bus().Subscribe<GameMessages::LevelStageCompletedNotification>(
        [](const GameMessages::LevelStageCompletedNotification& m) { Completed().push_back(m); });
    bus().Subscribe<GameMessages::LevelProcessingFinished>(
        [](const GameMessages::LevelProcessingFinished& m) { Finished().push_back(m); });
    bus().Subscribe<GameMessages::LevelIndexChanged>(
        [](const GameMessages::LevelIndexChanged& m) { IndexChanges().push_back(m.CurrentLevelIndex); });
    // Static lists outlive a test, so messages left by the previous one are dropped here.
    Completed().clear();
    Finished().clear();
    IndexChanges().clear();
    Object& services = scene_.CreateObject("Services");
    // Kept inactive while components are added, so that none wakes before the bindings and
    // processors below are set. Activating the object at the end wakes them all.
    services.SetActive(false);
    tracking_ = &services.AddComponent<GameProgressTrackingService>();
    generator_ = &services.AddComponent<LevelGeneratorService>();
    processing_ = &services.AddComponent<LevelProcessingService>();
    control_ = &services.AddComponent<GameplayControlService>();
    // The real completion processor is added but not registered with the processing service; a
    // test that wants it swaps it in for finish_.
    completion_ = &services.AddComponent<LevelCompleteStageProcessor>();
    scene_.Services().Bind(*tracking_);
    scene_.Services().Bind(*generator_);
    scene_.Services().Bind<Inventory>(inventory_);
    processing_->SetProcessor<LevelStartStageProcessor>(start_);
    processing_->SetProcessor<EnemyStageProcessor>(fights_);
    processing_->SetProcessor<ChestStageProcessor>(chests_);
    processing_->SetProcessor<LevelCompleteStageProcessor>(finish_);
    services.SetActive(true);
  }
  // The scripted processors and order_ are declared after scene_ and so are destroyed before it.
  // Destroying the objects here lets the services go while everything they use still exists.
  ~Pipeline() override { scene_.DestroyAllObjects(); }

  // Goes through the current GameLevel instance, so it works only after the constructor has added
  // that component.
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

  static InventoryItemArchetype::Definition StackableKind(int archetypeId) {
    InventoryItemArchetype::Definition definition;
    definition.archetypeId = archetypeId;
    definition.stackType = InventoryItemArchetype::StackType::STACKABLE;
    return definition;
  }
  // A level of fights, each rewarding `kind` in the count given.
  static LevelData FightsRewarding(const InventoryItemArchetype& kind, std::initializer_list<int> counts) {
    // The rewards keep the address of kind, so the archetype must outlive the returned level.
    // Counts {2, 3} give two fights with one reward entry each.
    LevelData level;
    for (int count : counts) {
      auto fight = std::make_shared<EnemyStage>();
      fight->Rewards->emplace_back(&kind, count);
      level.Stages.push_back(fight);
    }
    return level;
  }

  // Declaration order matters from here on: the inventory is built from the store and the clock,
  // and the scripted processors from order_, so each must come after what it refers to.
  MemoryPreferenceStore store_;
  SystemWallClock wallClock_;
  Inventory inventory_{store_, wallClock_};
  Scene scene_;
  std::vector<std::string> order_;
  ScriptedProcessor start_{order_, ILevelStageProcessor::StageResult::SUCCESS};
  ScriptedProcessor fights_{order_, ILevelStageProcessor::StageResult::SUCCESS};
  ScriptedProcessor chests_{order_, ILevelStageProcessor::StageResult::SUCCESS};
  ScriptedProcessor finish_{order_, ILevelStageProcessor::StageResult::SUCCESS};
  GameProgressTrackingService* tracking_ = nullptr;
  LevelGeneratorService* generator_ = nullptr;
  LevelProcessingService* processing_ = nullptr;
  GameplayControlService* control_ = nullptr;
  LevelCompleteStageProcessor* completion_ = nullptr;
};

// The level is given two stages and three are run: the completion stage is added to the level
// itself, which is why it reports index 2.
TEST_F(Pipeline, RunsStagesInOrderAndAppendsTheCompletionStageOnce) {
  LevelData level;
  level.Stages.push_back(std::make_shared<LevelStageStart>());
  level.Stages.push_back(std::make_shared<EnemyStage>());
  bus().Publish(GameMessages::LevelStartedNotification{&level});
  EXPECT_EQ(order_, (std::vector<std::string>{"LevelStageStart", "EnemyStage", "LevelCompletionStage"}));
  ASSERT_EQ(Completed().size(), 3u);
  EXPECT_EQ(Completed()[2].StageIndex, 2);
  ASSERT_EQ(Finished().size(), 1u);
  EXPECT_TRUE(Finished()[0].ProcessingData->IsCompletedSuccessfully);

  order_.clear();
  // The level now holds three stages from the first run, the last of them a completion stage, so a
  // second run must leave the count at three.
  processing_->StartProcessingLevel(level);
  EXPECT_EQ(level.Stages.size(), 3u) << "a level ending with a completion stage gets no second one";
}

TEST_F(Pipeline, TheFirstFailureEndsTheLevelWithoutRewards) {
  ScriptedProcessor losing{order_, ILevelStageProcessor::StageResult::FAIL};
  // Replaces the winning processor set by the fixture, so the first fight fails.
  processing_->SetProcessor<EnemyStageProcessor>(losing);
  LevelData level;
  auto fight = std::make_shared<EnemyStage>();
  // The archetype can be null because only the number of tracked entries is checked, and a lost
  // level hands nothing to the inventory.
  fight->Rewards->emplace_back(nullptr, 2);
  // The second fight must never be reached, nor a completion stage: the recorded order ends with
  // the first fight.
  level.Stages = {std::make_shared<LevelStageStart>(), fight, std::make_shared<EnemyStage>()};
  bus().Publish(GameMessages::LevelStartedNotification{&level});
  EXPECT_EQ(order_, (std::vector<std::string>{"LevelStageStart", "EnemyStage"}));
  ASSERT_EQ(Finished().size(), 1u);
  EXPECT_FALSE(Finished()[0].ProcessingData->IsCompletedSuccessfully);
  EXPECT_EQ(Finished()[0].ProcessingData->Rewards.size(), 1u) << "a failed fight's cards are tracked";
  EXPECT_TRUE(inventory_.Items().empty()) << "but never reach the inventory";
}

TEST_F(Pipeline, FaultyLevelsAreRefused) {
  LevelData empty;
  // Caught by hand instead of with EXPECT_THROW, because the exact message is checked too. FAIL
  // returns from the test, so a missing exception can't slip through.
  try {
    processing_->StartProcessingLevel(empty);
    FAIL() << "an empty level must be refused";
  } catch (const LevelDataError& error) {
    EXPECT_STREQ(error.what(), "Can't process level without stages.");
  }
  LevelData wrong;
  // Calls the real completion processor directly with a chest stage, past the processing service
  // that would choose a processor by stage type.
  wrong.Stages.push_back(std::make_shared<ChestStage>());
  try {
    completion_->Process(*wrong.Stages[0], wrong);
    FAIL() << "the completion processor takes only completion stages";
  } catch (const LevelDataError& error) {
    EXPECT_STREQ(error.what(), "Invalid stage type");
  }
}

// Publishes the finished message directly, so no stage runs and only the reaction to the result is
// tested. From a stored 0, a lost regular level and a won bonus level leave 0 and announce
// nothing; a won regular level announces 1 and stores it.
TEST_F(Pipeline, OnlyAWonRegularLevelAdvancesTheIndex) {
  struct Case {
    LevelTypes type;
    bool won;
    std::vector<int> changes;
  };
  for (const Case& c : {Case{LevelTypes::DEFAULT, false, {}}, Case{LevelTypes::BONUS, true, {}},
                        Case{LevelTypes::DEFAULT, true, {1}}}) {
    // Each case starts from an empty list and index 0, so a change made by one can't count for the
    // next.
    IndexChanges().clear();
    store_.SetInt("CurrentLv", 0);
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
  // The two levels hold different stages, so the recorded order tells which was chosen: stored
  // index 1 must give the start stage of the second, not the fight of the first.
  PredefinedLevel first;
  first.MutableStages().push_back(std::make_unique<EnemyStage>());
  PredefinedLevel second;
  second.MutableStages().push_back(std::make_unique<LevelStageStart>());
  control_->predefinedLevels = {&first, &second};
  store_.SetInt("CurrentLv", 1);
  bus().Publish(GameMessages::StartLevelRequest{false});
  ASSERT_NE(control_->CurrentLevelData(), nullptr);
  EXPECT_EQ(control_->CurrentLevelData()->LevelIndex, 1);
  EXPECT_EQ(order_, (std::vector<std::string>{"LevelStageStart", "LevelCompletionStage"}));
  ASSERT_NE(tracking_->ProcessingData(), nullptr);
  // Compares addresses: the tracker must follow the very level object that the control service
  // holds.
  EXPECT_EQ(tracking_->ProcessingData()->LevelData, control_->CurrentLevelData());

  // Two predefined levels cover indices 0 and 1, so 2 is the first one past them. The exception
  // passes out through Publish to the caller.
  store_.SetInt("CurrentLv", 2);
  EXPECT_THROW(bus().Publish(GameMessages::StartLevelRequest{false}), std::logic_error)
      << "an index past the predefined levels needs the generator";
}

TEST_F(Pipeline, ThePredefinedLevelsLastFightGetsTheFatality) {
  PredefinedLevel predefined;
  predefined.MutableStages().push_back(std::make_unique<EnemyStage>());
  predefined.MutableStages().push_back(std::make_unique<EnemyStage>());
  // Serves only as a recognisable non-null address to compare with; it points to no real behaviour
  // and must not be dereferenced.
  const auto* fatality = reinterpret_cast<const PlayerDeathBehaviour*>(&predefined);
  generator_->fatalityDeathBehaviour = fatality;
  auto level = generator_->GeneratePredefinedData(predefined, 3);
  EXPECT_EQ(dynamic_cast<EnemyStage&>(*level->Stages[0]).Data->playerDeathBehaviour, nullptr);
  EXPECT_EQ(dynamic_cast<EnemyStage&>(*level->Stages[1]).Data->playerDeathBehaviour, fatality);
  // The first call left the fatality on the last fight's data, which the generated level shares
  // with the predefined one. Generating again with the fatality disallowed must therefore reset
  // it, not merely skip setting it.
  predefined.SetCanProvideFatality(false);
  level = generator_->GeneratePredefinedData(predefined, 3);
  EXPECT_EQ(dynamic_cast<EnemyStage&>(*level->Stages[1]).Data->playerDeathBehaviour, nullptr)
      << "a new preparation clears what the shared enemy data carried";
  ASSERT_TRUE(level->RandomGenerator);
  // The level's generator is seeded with the level index, so its first draw equals that of a fresh
  // LevelRandom(3).
  EXPECT_EQ(level->RandomGenerator->Next(2147483647), LevelRandom(3).Next(2147483647));
}

TEST_F(Pipeline, ANewPlayerGoesStraightIntoTheFirstLevel) {
  PredefinedLevel first;
  first.MutableStages().push_back(std::make_unique<LevelStageStart>());
  control_->predefinedLevels = {&first};
  // Nothing is stored, so the index reads as 0, and the first frame starts the level with no
  // request on the bus.
  scene_.RunFrame();
  ASSERT_NE(control_->CurrentLevelData(), nullptr);
  EXPECT_EQ(order_, (std::vector<std::string>{"LevelStageStart", "LevelCompletionStage"}));
}

TEST_F(Pipeline, AReturningPlayerWaitsForTheMenu) {
  // Any stored index above 0 marks a player who has been here before; the frame then starts no
  // level.
  store_.SetInt("CurrentLv", 2);
  scene_.RunFrame();
  EXPECT_EQ(control_->CurrentLevelData(), nullptr);
  EXPECT_TRUE(order_.empty());
}

TEST_F(Pipeline, TheCompletionRunLastsItsDuration) {
  store_.SetInt("CurrentLv", 1);  // no automatic first level
  // Puts the real, timed processor in place of the scripted one, so the stage ends only as frames
  // pass.
  processing_->SetProcessor<LevelCompleteStageProcessor>(*completion_);
  LevelData level;
  auto run = std::make_shared<LevelCompletionStage>();
  run->FinishRunDuration = 0.5f;
  level.Stages.push_back(run);
  processing_->StartProcessingLevel(level);
  // Half a second over 30 frames is 1/60 of a second each. The run must still be going after frame
  // 30 and be over by frame 32, which leaves room for one frame of rounding or start-up.
  for (int frame = 0; frame < 30; ++frame) scene_.RunFrame();
  EXPECT_TRUE(Finished().empty()) << "half a second is 30 frames";
  scene_.RunFrame();
  scene_.RunFrame();
  EXPECT_EQ(Finished().size(), 1u);
}

TEST_F(Pipeline, AWonLevelsRewardsReachTheSavedInventory) {
  const InventoryItemArchetype coins(StackableKind(7));
  store_.SetInt("CurrentLv", 1);  // no automatic first level
  // Two fights give 2 and 3 of the same stackable kind, which must merge into a single stack of 5.
  LevelData level = FightsRewarding(coins, {2, 3});
  bus().Publish(GameMessages::LevelStartedNotification{&level});
  ASSERT_EQ(Finished().size(), 1u);
  ASSERT_NE(Finished()[0].ProcessingData, nullptr);
  EXPECT_TRUE(Finished()[0].ProcessingData->IsCompletedSuccessfully);
  EXPECT_EQ(inventory_.GetItemsCount(coins), 5);
  // Each saved item is a JSON text inside the outer JSON, hence the escaped quotes.
  EXPECT_EQ(store_.GetString(std::string(Inventory::INVENTORY_KEY), ""),
            R"({"Data":["{\"Count\":5,\"ArchetypeId\":7}"]})")
      << "the inventory is saved once the rewards are in";
}

// The generator may give a skill card entry of count 0 (a weighted count that hit no entry).
TEST_F(Pipeline, AWonLevelWithAZeroCardRewardFinishesAdvancesAndSaves) {
  const InventoryItemArchetype cards(StackableKind(7));
  store_.SetInt("CurrentLv", 1);  // no automatic first level
  // The zero counts stand before and after a real reward, so neither may stop the 3 from being
  // added or leave an entry of its own in the save.
  LevelData level = FightsRewarding(cards, {0, 3, 0});
  bus().Publish(GameMessages::LevelStartedNotification{&level});
  ASSERT_EQ(Finished().size(), 1u);
  EXPECT_TRUE(Finished()[0].ProcessingData->IsCompletedSuccessfully);
  // The stored 1 moves on to 2, announced exactly once.
  EXPECT_EQ(IndexChanges(), (std::vector<int>{2}));
  EXPECT_EQ(store_.GetString(std::string(Inventory::INVENTORY_KEY), ""),
            R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}"]})");
}

// One stored index, the index it is read as, and whether the first frame must warn about it.
struct StoredIndexCase {
  const char* name;
  int stored;
  int played;
  bool warned;
};

class StoredLevelIndex : public Pipeline, public testing::WithParamInterface<StoredIndexCase> {};

// Reading clamps the stored value: 12 stays 12, -5 becomes 0, and the largest integer becomes
// kMaxLevelIndex.
TEST_P(StoredLevelIndex, IsPlayedAtTheNearestEndOfTheRangeWithAWarning) {
  PredefinedLevel first;
  first.MutableStages().push_back(std::make_unique<LevelStageStart>());
  control_->predefinedLevels = {&first};
  store_.SetInt("CurrentLv", GetParam().stored);
  EXPECT_EQ(GameplayControlService::CurrentLevelIndex(), GetParam().played);
  // Capturing starts after the read above, so only warnings logged during the frame are counted.
  const test::CapturedLog log;
  scene_.RunFrame();
  const std::vector<std::string> warnings = log.At(log::Level::Warning);
  ASSERT_EQ(warnings.size(), GetParam().warned ? 1u : 0u);
  if (GetParam().warned) {
    // The warning must name the stored value, not the clamped one.
    EXPECT_NE(warnings[0].find(std::to_string(GetParam().stored)), std::string::npos) << warnings[0];
  }
  // Only index 0 starts at once, as for a new player; its scripted stages win it at once, which moves the
  // index on to 1. Otherwise the stored value is left for a look.
  EXPECT_EQ(control_->CurrentLevelData() != nullptr, GetParam().played == 0);
  // For -5 the level at index 0 is played and won, so 1 replaces the bad value. For the largest
  // integer no level starts, and the store keeps what it had.
  EXPECT_EQ(store_.GetInt("CurrentLv"), GetParam().played == 0 ? 1 : GetParam().stored);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredLevelIndex,
    testing::Values(StoredIndexCase{"InRange", 12, 12, false}, StoredIndexCase{"Negative", -5, 0, true},
                    StoredIndexCase{"LowestInteger", std::numeric_limits<int>::min(), 0, true},
                    StoredIndexCase{"IntegerLimit", std::numeric_limits<int>::max(),
                                    GameplayControlService::kMaxLevelIndex, true}),
    [](const testing::TestParamInfo<StoredIndexCase>& info) { return std::string(info.param.name); });

// A win at the top of the range must not step past it: the index stays, no change is announced,
// and one warning is logged.
TEST_F(Pipeline, WinningTheLastLevelIndexKeepsItWithAWarning) {
  store_.SetInt("CurrentLv", GameplayControlService::kMaxLevelIndex);
  LevelData level;
  level.LevelType = LevelTypes::DEFAULT;
  LevelProcessingData data;
  data.LevelData = &level;
  data.IsCompletedSuccessfully = true;
  const test::CapturedLog log;
  bus().Publish(GameMessages::LevelProcessingFinished{&data});
  EXPECT_TRUE(IndexChanges().empty());
  EXPECT_EQ(GameplayControlService::CurrentLevelIndex(), GameplayControlService::kMaxLevelIndex);
  EXPECT_EQ(log.At(log::Level::Warning).size(), 1u);
}

// Unlike a stored index, an index passed to the generator is not clamped. Both -1, just below the
// range, and the largest integer, above kMaxLevelIndex, throw.
TEST_F(Pipeline, GeneratingALevelOutsideTheIndexRangeIsRefused) {
  for (int index : {-1, std::numeric_limits<int>::max()}) {
    EXPECT_THROW(generator_->GenerateLevel(index), std::out_of_range) << index;
  }
}

}  // namespace
}  // namespace fl

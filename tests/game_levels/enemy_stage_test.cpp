/*
 * Drives an EnemyStageProcessor through single fight stages in a Scene and checks both the status
 * it reaches and the messages it publishes. The fixture turns movement, merge-field and fighting
 * messages into text lines in one shared list, so a test can compare content and order at once.
 * Tests feed the processor in three ways: Process hands it a stage, Publish sends equipment and
 * background messages over the same bus, and RunFrame lets a frame pass. The list outlives each
 * test, so it is cleared at setup and again between steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/levels/enemy_stage_processor.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_stages.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using Status = EnemyStageStatus;
using Lines = std::vector<std::string>;

const char* Flag(bool value) {
  return value ? "true" : "false";
}

// Every request the processor posts, in order, one line each.
Lines& Posted() {
  // A function-local static lets the captureless subscriber lambdas reach the list without holding
  // the fixture.
  static Lines lines;
  return lines;
}

void Post(const std::string& line) {
  Posted().push_back(line);
}

// The address of a static byte stands for an item. It is the same on each call, so it can be
// compared, but it points at no ItemCraft and must not be dereferenced.
ItemCraft* Weapon() {
  static const char token = 0;
  return reinterpret_cast<ItemCraft*>(const_cast<char*>(&token));
}

// Receives OnStageFinished through its own address and a member function pointer, so it must stay
// in place while the processor exists.
struct ResultLog {
  void Record(ILevelStageProcessor::StageResult result) { results.push_back(result); }
  std::vector<ILevelStageProcessor::StageResult> results;
};

class EnemyStageTest : public testing::Test {
 protected:
  EnemyStageTest() {
    scene_.Systems().Bind<PreferenceStore>(store_);
    Posted().clear();
    // GameLevel has to exist before the next line, which reaches the message bus through its
    // instance.
    scene_.CreateObject("Level").AddComponent<GameLevel>();
    MessageBus& bus = GameLevel::Instance()->MessagesBus();
    bus.Subscribe<SetPlayerMovement>(
        [](const SetPlayerMovement& m) { Post(std::string("player moves ") + Flag(m.isMoving)); });
    bus.Subscribe<SetEnemyMovement>(
        [](const SetEnemyMovement& m) { Post(std::string("enemy moves ") + Flag(m.isEnemyRun)); });
    bus.Subscribe<GameMessages::SetMergeFieldState>([](const GameMessages::SetMergeFieldState& m) {
      Post(std::string("field ") + Flag(m.IsAvailable) + " locked " + Flag(m.EquipmentLogicLocked));
    });
    bus.Subscribe<GameMessages::FightingStateChange>([](const GameMessages::FightingStateChange& m) {
      Post(std::string("fighting ") + Flag(m.IsFighting));
    });
    processor_ = &scene_.CreateObject("Fight Stage").AddComponent<EnemyStageProcessor>();
    processor_->OnStageFinished().Add(&log_, &ResultLog::Record);
  }
  // Members are destroyed in reverse order, so log_ and level_ would go before scene_. Destroying
  // the objects here ends the processor while what it points to is still alive.
  ~EnemyStageTest() override { scene_.DestroyAllObjects(); }

  // A level of a start stage, `fights` fight stages (a boss where `bossAt` says) and a completion stage.
  void MakeLevel(LevelTypes type, int fights, int bossAt = -1) {
    level_.LevelType = type;
    // The index differs from the seed 77 below, so a generator seeded by the index can be told
    // apart from the level's own.
    level_.LevelIndex = 4;
    level_.RandomGenerator.emplace(77);
    level_.Stages = {std::make_shared<LevelStageStart>()};
    for (int i = 0; i < fights; ++i) {
      // With the default bossAt of -1 no i matches, and each fight is a plain EnemyStage.
      level_.Stages.push_back(i == bossAt ? std::make_shared<BossStage>() : std::make_shared<EnemyStage>());
    }
    level_.Stages.push_back(std::make_shared<LevelCompletionStage>());
  }
  // Stage 0 is the start stage, so fight i sits at 1 + i. The cast is unchecked: i must be below
  // the number of fights given to MakeLevel.
  EnemyStage& Fight(int i) { return static_cast<EnemyStage&>(*level_.Stages[1 + i]); }
  // Needs a fight in progress, because CurrentState is null between fights.
  Status CurrentStatus() const { return processor_->CurrentState()->status; }
  static void Publish(const auto& message) { GameLevel::Instance()->MessagesBus().Publish(message); }

  MemoryPreferenceStore store_;
  Scene scene_;
  LevelData level_;
  EnemyStageProcessor* processor_ = nullptr;
  ResultLog log_;
};

// Follows one fight from Process to FIGHT. The scene has no characters, so the approach ends on
// the first frame, and MERGE then lasts until a weapon is reported.
TEST_F(EnemyStageTest, WalksOpensTheMergePhaseAndStartsTheFightWhenAWeaponIsEquipped) {
  MakeLevel(LevelTypes::DEFAULT, 2);
  processor_->Process(Fight(0), level_);
  EXPECT_EQ(Posted(),
            (Lines{"player moves true", "enemy moves true", "field true locked false", "fighting false"}));
  ASSERT_NE(processor_->CurrentState(), nullptr);
  EXPECT_EQ(CurrentStatus(), Status::APPROACHING_ENEMY);
  EXPECT_EQ(processor_->CurrentState()->stage, &Fight(0));
  EXPECT_FALSE(processor_->CurrentState()->isPlayerReadyForFight);

  Posted().clear();
  scene_.RunFrame();
  EXPECT_EQ(CurrentStatus(), Status::MERGE) << "nobody to walk to: the characters meet at once";
  EXPECT_EQ(Posted(), (Lines{"player moves false", "enemy moves false"}));
  scene_.RunFrame();
  EXPECT_EQ(CurrentStatus(), Status::MERGE) << "no weapon yet";

  Posted().clear();
  Publish(GameMessages::PlayerEquipItemNotification{Weapon()});
  EXPECT_EQ(CurrentStatus(), Status::FIGHT);
  EXPECT_EQ(processor_->EquippedItem(), Weapon());
  EXPECT_EQ(Posted(), (Lines{"field false locked false", "fighting true"}));
  // The list is deliberately not cleared before this frame: a second start would add lines to the
  // two already there.
  scene_.RunFrame();
  EXPECT_EQ(Posted(), (Lines{"field false locked false", "fighting true"})) << "the fight starts once";
  EXPECT_EQ(CurrentStatus(), Status::FIGHT) << "without enemies the fight runs on";
  EXPECT_TRUE(log_.results.empty());
}

// A weapon reported during the approach does not cut the walk short. It is remembered, and the
// next frame goes through the meeting straight to FIGHT, posting the stop messages before the
// fight messages.
TEST_F(EnemyStageTest, AWeaponEquippedOnTheWayStartsTheFightWhereTheCharactersMeet) {
  MakeLevel(LevelTypes::DEFAULT, 1);
  processor_->Process(Fight(0), level_);
  Publish(GameMessages::PlayerEquipItemNotification{Weapon()});
  EXPECT_EQ(CurrentStatus(), Status::APPROACHING_ENEMY);
  Posted().clear();
  scene_.RunFrame();
  EXPECT_EQ(CurrentStatus(), Status::FIGHT);
  EXPECT_EQ(Posted(),
            (Lines{"player moves false", "enemy moves false", "field false locked false", "fighting true"}));
}

// One fight of a level and what Process must do with it: posted is the exact message list, and
// ready tells whether the player may fight without equipping a weapon first.
struct BonusCase {
  const char* name;
  LevelTypes type;
  int fights;
  int bossAt;
  int fight;
  Lines posted;
  bool ready;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter when a case fails.
void PrintTo(const BonusCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "type", c.type, "fights", c.fights, "bossAt", c.bossAt, "fight",
                    c.fight, "posted", c.posted, "ready", c.ready);
}

class EnemyStageRules : public EnemyStageTest, public testing::WithParamInterface<BonusCase> {};

TEST_P(EnemyStageRules, MergePhaseAndWalking) {
  const BonusCase& c = GetParam();
  MakeLevel(c.type, c.fights, c.bossAt);
  processor_->Process(Fight(c.fight), level_);
  EXPECT_EQ(Posted(), c.posted);
  EXPECT_EQ(processor_->CurrentState()->isPlayerReadyForFight, c.ready);
  Posted().clear();
  scene_.RunFrame();
  // No weapon is published here, so one frame reaches FIGHT just when the stage began with the
  // player ready. Otherwise it stops at MERGE.
  EXPECT_EQ(CurrentStatus(), c.ready ? Status::FIGHT : Status::MERGE);
}

// The merge phase of a bonus level opens without a player movement line: the enemy alone walks.
const Lines kMergePhaseInPlace{"enemy moves true", "field true locked false", "fighting false"};

// In a regular level even the second fight opens the merge phase. In a bonus level the first plain
// fight alone does, and the others begin ready. With a boss at 0, fight 1 is that first plain
// fight.
INSTANTIATE_TEST_SUITE_P(
    Levels, EnemyStageRules,
    testing::Values(
        BonusCase{"RegularSecondFight",
                  LevelTypes::DEFAULT,
                  2,
                  -1,
                  1,
                  {"player moves true", "enemy moves true", "field true locked false", "fighting false"},
                  false},
        BonusCase{"BonusFirstFight", LevelTypes::BONUS, 3, -1, 0, kMergePhaseInPlace, false},
        BonusCase{"BonusSecondFight", LevelTypes::BONUS, 3, -1, 1, {"enemy moves true"}, true},
        BonusCase{"BonusLastFight", LevelTypes::BONUS, 3, -1, 2, {"enemy moves true"}, true},
        // A boss is never the first fight: the plain fight after it is.
        BonusCase{"BonusBossBeforeTheFirstFight", LevelTypes::BONUS, 2, 0, 0, {"enemy moves true"}, true},
        BonusCase{"BonusFirstPlainFightAfterABoss", LevelTypes::BONUS, 2, 0, 1, kMergePhaseInPlace, false}),
    test::ByName{});

// While the background is not ready, Process stores the stage but posts nothing, and frames do not
// move the status on. The held-back messages go out when the ready report arrives.
TEST_F(EnemyStageTest, WaitsForTheBackgroundBeforeTheFightBegins) {
  MakeLevel(LevelTypes::DEFAULT, 1);
  Publish(GameMessages::BackgroundStateChanged{false});
  processor_->Process(Fight(0), level_);
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(processor_->IsWaitingForBackground());
  scene_.RunFrame();
  EXPECT_EQ(CurrentStatus(), Status::APPROACHING_ENEMY)
      << "nothing happens before the background is in place";
  // This weapon comes before the merge phase has opened. It does not start the fight, and the
  // check at the end shows that it does not count later either.
  Publish(GameMessages::PlayerEquipItemNotification{Weapon()});
  scene_.RunFrame();
  EXPECT_EQ(CurrentStatus(), Status::APPROACHING_ENEMY);

  Publish(GameMessages::BackgroundStateChanged{false});
  EXPECT_TRUE(Posted().empty()) << "a background still changing keeps the fight waiting";
  Publish(GameMessages::BackgroundStateChanged{true});
  EXPECT_FALSE(processor_->IsWaitingForBackground());
  EXPECT_EQ(Posted(),
            (Lines{"player moves true", "enemy moves true", "field true locked false", "fighting false"}));
  EXPECT_FALSE(processor_->CurrentState()->isPlayerReadyForFight)
      << "the merge phase asks for a weapon again";
}

// Readiness is decided in Process, before the background is there, and survives the wait. The
// ready report then posts just the enemy's walk, and one frame leads to FIGHT without a weapon
// message.
TEST_F(EnemyStageTest, ALaterBonusFightAfterTheBackgroundWaitSkipsTheMergePhase) {
  MakeLevel(LevelTypes::BONUS, 2);
  Publish(GameMessages::BackgroundStateChanged{false});
  processor_->Process(Fight(1), level_);
  EXPECT_TRUE(processor_->CurrentState()->isPlayerReadyForFight);
  Publish(GameMessages::BackgroundStateChanged{true});
  EXPECT_EQ(Posted(), Lines{"enemy moves true"});
  Posted().clear();
  scene_.RunFrame();
  EXPECT_EQ(CurrentStatus(), Status::FIGHT);
  EXPECT_EQ(Posted(),
            (Lines{"player moves false", "enemy moves false", "field false locked false", "fighting true"}));
}

// With no stage in progress the reports post nothing. The last one counts: after false and then
// true, Process does not wait.
TEST_F(EnemyStageTest, TheBackgroundReportWithoutAFightOnlyRemembersTheState) {
  MakeLevel(LevelTypes::DEFAULT, 1);
  Publish(GameMessages::BackgroundStateChanged{false});
  Publish(GameMessages::BackgroundStateChanged{true});
  EXPECT_TRUE(Posted().empty());
  processor_->Process(Fight(0), level_);
  EXPECT_FALSE(processor_->IsWaitingForBackground()) << "ready again";
}

// Process has not been called, so there is no state to attach the weapon to, and EquippedItem
// stays null instead of keeping it for the next fight.
TEST_F(EnemyStageTest, AnEquipNotificationBetweenFightsChangesNothing) {
  Publish(GameMessages::PlayerEquipItemNotification{Weapon()});
  EXPECT_EQ(processor_->CurrentState(), nullptr);
  EXPECT_EQ(processor_->EquippedItem(), nullptr);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(EnemyStageTest, AWeaponPulledFromTheEnemyBecomesThePlayersEquippedItem) {
  MakeLevel(LevelTypes::DEFAULT, 1);
  processor_->Process(Fight(0), level_);
  Publish(GameMessages::PlayerEquipItemNotification{Weapon()});
  // A second static byte has its own address, so this item cannot compare equal to Weapon().
  static const char stolen = 0;
  auto* sword = reinterpret_cast<ItemCraft*>(const_cast<char*>(&stolen));
  Posted().clear();
  // Replacing the weapon in the middle of a fight swaps the item and posts nothing, so the fight
  // is not started again.
  Publish(ReplacePlayerEquipment{sword});
  EXPECT_EQ(processor_->EquippedItem(), sword);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(EnemyStageTest, PairsComeFromTheirOwnGeneratorOnlyWhenTheStageHasPairs) {
  MakeLevel(LevelTypes::DEFAULT, 3);
  // One null pair is enough, since what matters here is that the stage has a pair list.
  Fight(1).Pairs = PairList{std::vector<const ItemsPair*>{nullptr}};
  Fight(2).Pairs.reset();
  EXPECT_EQ(processor_->ItemsPairsRandom(), nullptr) << "between fights";
  for (int fight : {0, 2}) {
    processor_->Process(Fight(fight), level_);
    EXPECT_EQ(processor_->ItemsPairsRandom(), &*level_.RandomGenerator)
        << "fight " << fight << " has no pairs";
  }

  processor_->Process(Fight(1), level_);
  LevelRandom* own = processor_->ItemsPairsRandom();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, &*level_.RandomGenerator);
  // A fresh generator seeded with the level index must yield the same first number. That holds
  // only if nothing has been drawn from the processor's own generator yet.
  LevelRandom seededByIndex(level_.LevelIndex);
  EXPECT_EQ(own->NextDouble(), seededByIndex.NextDouble());
  EXPECT_EQ(processor_->CurrentState()->currentPairIndex, 0);
}

// Process fills the missing generator into the level itself, so the check reads level_ and not the
// processor.
TEST_F(EnemyStageTest, ALevelWithoutAGeneratorGetsOneSeededByItsIndex) {
  MakeLevel(LevelTypes::DEFAULT, 1);
  level_.RandomGenerator.reset();
  processor_->Process(Fight(0), level_);
  ASSERT_TRUE(level_.RandomGenerator.has_value());
  LevelRandom seededByIndex(level_.LevelIndex);
  EXPECT_EQ(level_.RandomGenerator->NextDouble(), seededByIndex.NextDouble());
}

// Start and completion stages are both refused by an exception. The checks after the loop show
// that the refusal leaves no state behind and posts nothing.
TEST_F(EnemyStageTest, AStageOfAnotherKindIsInvalid) {
  MakeLevel(LevelTypes::DEFAULT, 1);
  for (LevelStageBase* other : {level_.Stages.front().get(), level_.Stages.back().get()}) {
    try {
      processor_->Process(*other, level_);
      ADD_FAILURE() << "accepted " << other->TypeName();
    } catch (const LevelDataError& error) {
      EXPECT_STREQ(error.what(), "Invalid stage type");
    }
  }
  EXPECT_EQ(processor_->CurrentState(), nullptr);
  EXPECT_TRUE(Posted().empty());
}

}  // namespace
}  // namespace fl

/*
 * Runs the chest stage processor in a real scene with a real message bus, while fakes stand in for
 * the chest and its camera. A test starts a stage with Process, moves the player and runs frames,
 * lets the fake chest report that it has opened, and publishes the choice that ends the stage.
 * What the processor posts is gathered in one static record, and the stage results go to a log in
 * the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "engine/scene/transform.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/levels/chest_stage_processor.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {
namespace {

// Gives distinct, non-null pointers for comparing only; no ItemObject lives there, so they must
// not be dereferenced. The array is static, so the same index gives the same address on every
// call. Valid indexes are 0 to 3.
const ItemObject* Item(int i) {
  static const char tokens[4] = {};
  return reinterpret_cast<const ItemObject*>(&tokens[i]);
}

// Records what the processor asks of it and does nothing by itself. In particular Open does not
// raise the opened event; the test invokes that when it wants the chest to be open.
class FakeChest : public Component, public IBonusChest {
 public:
  void SetUseHealthKit(bool use) override { useHealthKit = use; }
  void Init(const ItemObject* a, const ItemObject* b, const ItemObject* c, LevelRandom& random) override {
    options = {a, b, c};
    initRandom = &random;
  }
  void Open() override { ++opens; }
  Event<>& OnActuallyOpened() override { return opened; }

  bool useHealthKit = false;
  std::vector<const ItemObject*> options;
  LevelRandom* initRandom = nullptr;
  // A count rather than a flag, so that a second opening would be noticed.
  int opens = 0;
  Event<> opened;
};

class FakeChestCamera : public IChestCamera {
 public:
  void SetChestCameraPriority(int value) override { priority = value; }
  // Starts at a value the tests do not expect from the processor, so that a priority of 0 proves
  // it was set.
  int priority = -1;
};

struct ResultLog {
  void Record(ILevelStageProcessor::StageResult result) { results.push_back(result); }
  std::vector<ILevelStageProcessor::StageResult> results;
};

// What the processor posts.
struct Posted {
  // One instance shared by every test in the program, which lets the message handlers work without
  // captures. The fixture must therefore empty it before each test.
  static Posted& Get() {
    static Posted posted;
    return posted;
  }
  std::vector<bool> movement;
  // Pairs of IsAvailable and EquipmentLogicLocked, in that order.
  std::vector<std::pair<bool, bool>> mergeField;
  int approaching = 0;
};

class ChestStageTest : public testing::Test {
 protected:
  ChestStageTest() {
    scene_.Systems().Bind<PreferenceStore>(store_);
    Posted::Get() = {};
    // The level component has to exist before the next line, which gets the message bus through
    // GameLevel::Instance().
    scene_.CreateObject("Level").AddComponent<GameLevel>();
    MessageBus& bus = GameLevel::Instance()->MessagesBus();
    bus.Subscribe<SetPlayerMovement>(
        [](const SetPlayerMovement& m) { Posted::Get().movement.push_back(m.isMoving); });
    bus.Subscribe<GameMessages::SetMergeFieldState>([](const GameMessages::SetMergeFieldState& m) {
      Posted::Get().mergeField.emplace_back(m.IsAvailable, m.EquipmentLogicLocked);
    });
    bus.Subscribe<GameMessages::PlayerApproachingChest>(
        [](const GameMessages::PlayerApproachingChest&) { ++Posted::Get().approaching; });
    // The processor is not handed the camera directly as it is the template and the transforms
    // below; it reaches this fake through the scene's services.
    scene_.Services().Bind<IChestCamera>(camera_);
    player_ = &scene_.CreateObject("Player").GetTransform();
    player_->SetPosition({0.f, 0.f, 5.f});
    parent_ = &scene_.CreateObject("Chests").GetTransform();
    cameraTarget_ = &scene_.CreateObject("Chest Camera Target").GetTransform();
    processor_ = &scene_.CreateObject("Chest Stage").AddComponent<ChestStageProcessor>();
    processor_->chestTemplate = &chestTemplate_;
    processor_->bonusChestParent = parent_;
    processor_->chestCameraTarget = cameraTarget_;
    processor_->playerTransform = player_;
    processor_->chestSpawnOffset = 10.f;
    processor_->OnStageFinished().Add(&log_, &ResultLog::Record);
  }
  // The camera, the chest template and the log are declared after the scene and so are destroyed
  // before it. Clearing the objects here, while all members still exist, keeps the processor and
  // the chests from outliving what they refer to.
  ~ChestStageTest() override { scene_.DestroyAllObjects(); }

  // Null when no chest has been spawned under the parent.
  FakeChest* Chest() { return parent_->GetObject().GetComponentInChildren<FakeChest>(true); }

  // Declared before the scene that it is bound to, so it is destroyed after it.
  MemoryPreferenceStore store_;
  Scene scene_;
  FakeChestCamera camera_;
  // The chest's own x and y are not zero, so the tests can see that placing it ahead of the player
  // leaves them alone.
  FunctionTemplate chestTemplate_{[](Scene& s, Transform* under) -> Object& {
    Object& chest = s.CreateObject("Chest", under);
    chest.GetTransform().SetPosition({1.f, 2.f, 0.f});
    chest.AddComponent<FakeChest>();
    return chest;
  }};
  Transform* player_ = nullptr;
  Transform* parent_ = nullptr;
  Transform* cameraTarget_ = nullptr;
  ChestStageProcessor* processor_ = nullptr;
  ResultLog log_;
};

TEST_F(ChestStageTest, WalksUpOpensAndEndsWithTheChoice) {
  LevelData level;
  level.LevelIndex = 3;
  level.RandomGenerator.emplace(3);
  auto chestStage = std::make_shared<ChestStage>();
  // optionB stays unset to show that a missing option reaches the chest as null in its own place,
  // without the others moving up.
  chestStage->Chest.optionA = Item(0);
  chestStage->Chest.optionC = Item(2);
  level.Stages = {std::make_shared<LevelStageStart>(), chestStage};
  processor_->Process(*chestStage, level);

  FakeChest* chest = Chest();
  ASSERT_NE(chest, nullptr);
  const glm::vec3 at = chest->GetObject().GetTransform().Position();
  // The player stands at z = 5 and the offset is 10, so z becomes 15.
  EXPECT_EQ(at, glm::vec3(1.f, 2.f, 15.f)) << "ahead of the player by the spawn offset";
  EXPECT_EQ(cameraTarget_->Position(), at);
  EXPECT_EQ(chest->options, (std::vector<const ItemObject*>{Item(0), nullptr, Item(2)}));
  // Compares addresses: the chest must draw from the level's own generator, not from a copy with a
  // separate sequence.
  EXPECT_EQ(chest->initRandom, &*level.RandomGenerator);
  EXPECT_EQ(Posted::Get().movement, std::vector<bool>{true});
  EXPECT_EQ(Posted::Get().approaching, 1);
  EXPECT_EQ(processor_->Status(), ChestStageStatus::APPROACHING_CHEST);

  scene_.RunFrame();
  EXPECT_EQ(chest->opens, 0) << "10 units away";
  // Along z the chest is now 15 - 12 = 3 away, which must not open it; the next move leaves 2.9,
  // which must.
  player_->SetPosition({0.f, 0.f, 12.f});
  scene_.RunFrame();
  EXPECT_EQ(chest->opens, 0) << "exactly the stop distance is not inside it";
  player_->SetPosition({0.f, 0.f, 12.1f});
  scene_.RunFrame();
  EXPECT_EQ(chest->opens, 1);
  EXPECT_EQ(camera_.priority, 100);
  EXPECT_EQ(Posted::Get().movement, (std::vector<bool>{true, false}));

  // Until the chest reports that it is open, no merge message is expected; opening alone does not
  // finish the stage either.
  chest->opened.Invoke();
  EXPECT_EQ(Posted::Get().mergeField, (std::vector<std::pair<bool, bool>>{{true, true}}))
      << "merging allowed, equipping locked";
  EXPECT_TRUE(log_.results.empty());

  GameLevel::Instance()->MessagesBus().Publish(ChestItemChoosedNotification{});
  EXPECT_EQ(camera_.priority, 0);
  EXPECT_EQ(log_.results,
            std::vector<ILevelStageProcessor::StageResult>{ILevelStageProcessor::StageResult::SUCCESS});
  EXPECT_EQ(processor_->Status(), ChestStageStatus::FINISHED);
  // The player is still within reach, so only the finished status can keep the chest from being
  // opened again.
  scene_.RunFrame();
  EXPECT_EQ(chest->opens, 1) << "a finished stage no longer opens the chest";
}

// The kit is held back in one case only: a fight still lies ahead and none came before the chest.
// A level without any fight does offer it.
TEST_F(ChestStageTest, OffersAHealthKitOnlyAfterTheFirstFight) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<LevelStageBase>> before;
    std::vector<std::shared_ptr<LevelStageBase>> after;
    bool healthKit;
  };
  const std::vector<Case> cases = {
      {"fight after the chest",
       {std::make_shared<LevelStageStart>()},
       {std::make_shared<EnemyStage>()},
       false},
      {"fight before the chest", {std::make_shared<EnemyStage>()}, {}, true},
      {"boss before the chest", {std::make_shared<BossStage>()}, {}, true},
      {"no fight at all", {std::make_shared<LevelStageStart>()}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData level;
    auto chestStage = std::make_shared<ChestStage>();
    level.Stages = c.before;
    level.Stages.push_back(chestStage);
    level.Stages.insert(level.Stages.end(), c.after.begin(), c.after.end());
    processor_->Process(*chestStage, level);
    // The processor and the parent are reused, so chests of earlier cases may still be there; the
    // one just spawned comes last.
    FakeChest* chest = parent_->GetObject().GetComponentsInChildren<FakeChest>(true).back();
    EXPECT_EQ(chest->useHealthKit, c.healthKit);
    // Ends the stage, so the next case does not start while this one is still running.
    GameLevel::Instance()->MessagesBus().Publish(ChestItemChoosedNotification{});
  }
}

TEST_F(ChestStageTest, RefusesOtherStagesAndAChoiceOutsideAStageEndsNothing) {
  LevelData level;
  LevelCompletionStage completion;
  // Caught by hand so that the message can be checked along with the type. FAIL leaves the test at
  // once if nothing is thrown.
  try {
    processor_->Process(completion, level);
    FAIL() << "a completion stage is not a chest stage";
  } catch (const LevelDataError& error) {
    EXPECT_STREQ(error.what(), "Invalid stage type");
  }
  // The refused call must not leave a stage running, so this choice has nothing to end.
  GameLevel::Instance()->MessagesBus().Publish(ChestItemChoosedNotification{});
  EXPECT_TRUE(log_.results.empty());
}

// Until the game has a chest to walk to, a chest stage must not hold its level.
TEST_F(ChestStageTest, WithoutAChestTemplateTheStageEndsAtOnce) {
  processor_->chestTemplate = nullptr;
  LevelData level;
  auto chestStage = std::make_shared<ChestStage>();
  level.Stages = {chestStage};
  processor_->Process(*chestStage, level);
  // No frame has run and no choice was published, so the result must come from within Process.
  EXPECT_EQ(log_.results,
            std::vector<ILevelStageProcessor::StageResult>{ILevelStageProcessor::StageResult::SUCCESS});
  EXPECT_TRUE(Posted::Get().movement.empty()) << "nobody walks to a chest that is not there";
  EXPECT_EQ(Chest(), nullptr);
}

}  // namespace
}  // namespace fl

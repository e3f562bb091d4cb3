/*
 * Drives LevelStartStageProcessor against fakes of the merge field, items factory, lootbox spawner
 * and item choice, and checks whether a start stage hands out lootboxes or items. The fixture
 * binds the fakes in a scene, adds the processor and listens for its results. A test then sets the
 * A/B variant, fills a LevelStageStart, calls Process and reads what the fakes recorded. The field
 * and the item choice write to one shared call log, which shows the order of calls across both.
 * The level's random generator is compared with a second one of the same seed to count the draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/lifetime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/core/game_exceptions.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"
#include "game/levels/level_start_stage_processor.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// Merge items and pairs are only compared by identity here.
const ItemObject* Item(int i) {
  // Elements of a static array have distinct addresses that stay the same between calls, so equal
  // indices give equal pointers. The index must lie in 0 to 7, and the pointers must not be
  // dereferenced, since no ItemObject exists there.
  static const char tokens[8] = {};
  return reinterpret_cast<const ItemObject*>(&tokens[i]);
}
const ItemsPair* Pair(int i) {
  static const char tokens[8] = {};
  return reinterpret_cast<const ItemsPair*>(&tokens[i]);
}

class FakeMergeField : public IMergeField {
 public:
  void Clear() override { calls.push_back("Clear"); }
  void ToDefaultScaled() override { calls.push_back("ToDefaultScaled"); }
  void PlaceRandom(Object& item, bool immediately, bool shakeWhenFull) override {
    EXPECT_TRUE(immediately);
    EXPECT_TRUE(shakeWhenFull);
    // The item is refused before it is recorded. With freeTiles at 1 the first item is stored, and
    // the second and third both throw.
    if (static_cast<int>(placed.size()) == freeTiles) throw GameExceptions::InventoryFullException();
    placed.push_back(&item);
  }

  // A reference to the fixture's log, which FakeChooseItem shares, so that calls to either fake
  // end up in one sequence.
  std::vector<std::string>& calls;
  int freeTiles = 16;
  std::vector<Object*> placed;

  explicit FakeMergeField(std::vector<std::string>& log) : calls(log) {}
};

class FakeItemsFactory : public IItemsFactory {
 public:
  std::vector<const ItemObject*> GenerateRandomItems(LevelRandom& random) override {
    // The sample is thrown away and the returned list is fixed; the draw only moves the caller's
    // generator on.
    random.NextDouble();
    return randomItems;
  }
  int GetRandomLootboxesCount(LevelRandom& random) override {
    random.NextDouble();
    return randomLootboxes;
  }
  Object& CreateItemObject(const ItemObject& item) override {
    // Records which kind was asked for, because the scene objects all carry the name "Item"
    // whatever the kind.
    created.push_back(&item);
    return scene.CreateObject("Item");
  }

  explicit FakeItemsFactory(Scene& owner) : scene(owner) {}
  Scene& scene;
  std::vector<const ItemObject*> randomItems{Item(6), Item(7)};
  int randomLootboxes = 2;
  std::vector<const ItemObject*> created;
};

class FakeLootbox : public ILootbox {
 public:
  void SetSavedPair(const ItemsPair* value) override { pair = value; }
  const ItemsPair* pair = nullptr;
};

class FakeSpawner : public ILootboxSpawner {
 public:
  std::vector<ILootbox*> SpawnLootboxes(int count) override {
    // The addresses are taken after the resize, which may move the boxes. A resize also keeps
    // boxes that already exist, with their pairs, so tests that call Process repeatedly clear the
    // vector between rounds.
    spawned.resize(static_cast<std::size_t>(count));
    std::vector<ILootbox*> out;
    for (FakeLootbox& box : spawned) out.push_back(&box);
    return out;
  }
  std::vector<FakeLootbox> spawned;
};

class FakeChooseItem : public IChooseItem {
 public:
  explicit FakeChooseItem(std::vector<std::string>& log) : calls(log) {}
  void HideNow() override { calls.push_back("HideNow"); }
  void ClearLootboxes() override { calls.push_back("ClearLootboxes"); }
  void AddLootbox(ILootbox& lootbox) override { added.push_back(&lootbox); }
  std::vector<std::string>& calls;
  std::vector<ILootbox*> added;
};

// Collects the results a processor reports.
struct ResultLog {
  void Record(ILevelStageProcessor::StageResult result) { results.push_back(result); }
  std::vector<ILevelStageProcessor::StageResult> results;
};

class StartStage : public testing::Test {
 protected:
  StartStage() {
    scene_.Systems().Bind<PreferenceStore>(store_);
    scene_.CreateObject("Level").AddComponent<GameLevel>();
    // The fakes are bound before the processor is added, so they are in place from the moment it
    // can look for them.
    scene_.Services().Bind<IMergeField>(field_);
    scene_.Services().Bind<IItemsFactory>(factory_);
    scene_.Services().Bind<ILootboxSpawner>(spawner_);
    scene_.Services().Bind<IChooseItem>(choose_);
    processor_ = &scene_.CreateObject("Start").AddComponent<LevelStartStageProcessor>();
    // The start stage reports before Process returns, so the listener has to be attached
    // beforehand.
    processor_->OnStageFinished().Add(&log_, &ResultLog::Record);
    // Seeding from LevelIndex lets a test build an equal generator and compare the two.
    level_.RandomGenerator.emplace(level_.LevelIndex);
  }
  // Members are destroyed in reverse order of declaration, so the fakes and the log would go
  // before scene_. Emptying the scene here removes the processor while they still exist.
  ~StartStage() override { scene_.DestroyAllObjects(); }

  MemoryPreferenceStore store_;
  Scene scene_;
  std::vector<std::string> calls_;
  // The initialisers below take references to calls_, scene_ and log_, so those have to be
  // declared before the members that use them.
  FakeMergeField field_{calls_};
  FakeItemsFactory factory_{scene_};
  FakeSpawner spawner_;
  FakeChooseItem choose_{calls_};
  LevelStartStageProcessor* processor_ = nullptr;
  ResultLog log_;
  std::vector<ILevelStageProcessor::StageResult>& results_ = log_.results;
  LevelData level_;
};

struct VariantCase {
  const char* name;
  int abVariant;
  LevelTypes type;
  bool forceDrop;
  // The expected outcome: true for lootboxes in the item choice, false for items on the field.
  bool lootboxes;
};
void PrintTo(const VariantCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "abVariant", c.abVariant, "type", c.type, "forceDrop", c.forceDrop,
                    "lootboxes", c.lootboxes);
}

// StartStage is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StartStageVariants : public StartStage, public testing::WithParamInterface<VariantCase> {};

TEST_P(StartStageVariants, GiveLootboxesOrItems) {
  const VariantCase& c = GetParam();
  // The variant is set through a static call that is not tied to the scene, so each test of
  // lootboxes against items sets it before calling Process.
  GlobalSettings::SetABVariantIndex(c.abVariant);
  level_.LevelType = c.type;
  LevelStageStart stage;
  // Both lists are filled, so the choice has to come from the variant, the level type and
  // ForceDrop. Their lengths differ, two items against one pair, which tells the outcomes apart by
  // count.
  stage.StartItems = std::vector<const ItemObject*>{Item(0), Item(1)};
  stage.StartPairs = std::vector<const ItemsPair*>{Pair(0)};
  stage.ForceDrop = c.forceDrop;
  processor_->Process(stage, level_);

  ASSERT_EQ(results_,
            std::vector<ILevelStageProcessor::StageResult>{ILevelStageProcessor::StageResult::SUCCESS})
      << "the start stage reports before Process returns";
  EXPECT_EQ(calls_, (std::vector<std::string>{"Clear", "ToDefaultScaled", "HideNow", "ClearLootboxes"}));
  if (c.lootboxes) {
    EXPECT_TRUE(field_.placed.empty());
    ASSERT_EQ(choose_.added.size(), 1u);
    EXPECT_EQ(spawner_.spawned[0].pair, Pair(0));
  } else {
    EXPECT_EQ(factory_.created, (std::vector<const ItemObject*>{Item(0), Item(1)}));
    EXPECT_EQ(field_.placed.size(), 2u);
    EXPECT_TRUE(choose_.added.empty());
  }
  // A twin with the same seed skips one sample. Its second sample matches the level's next one
  // only if Process took a single draw; the random calls of the fake factory would add another and
  // shift the comparison.
  LevelRandom oneDrawLater(level_.LevelIndex);
  oneDrawLater.NextDouble();
  EXPECT_EQ(level_.RandomGenerator->NextDouble(), oneDrawLater.NextDouble())
      << "the processor draws exactly once from the level's generator";
}

// ForceDrop repeats LootboxVariant with nothing but the flag changed, so the flag alone turns
// lootboxes into items.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartStageVariants,
    testing::Values(VariantCase{"VariantWithoutLootboxes", 0, LevelTypes::DEFAULT, false, false},
                    VariantCase{"LootboxVariant", 1, LevelTypes::DEFAULT, false, true},
                    VariantCase{"OtherLootboxVariant", 3, LevelTypes::DEFAULT, false, true},
                    VariantCase{"ForceDrop", 1, LevelTypes::DEFAULT, true, false},
                    VariantCase{"BonusLevel", 2, LevelTypes::BONUS, false, false}),
    test::ByName{});

TEST_F(StartStage, PairsWithAGapGiveALootboxWithoutAPair) {
  GlobalSettings::SetABVariantIndex(1);
  LevelStageStart stage;
  // The gap counts towards the number of boxes and keeps its place: three entries give three
  // boxes, and Pair(2) stays with the third box instead of moving up to the second.
  stage.StartPairs = std::vector<const ItemsPair*>{Pair(0), nullptr, Pair(2)};
  processor_->Process(stage, level_);
  ASSERT_EQ(spawner_.spawned.size(), 3u);
  EXPECT_EQ(spawner_.spawned[0].pair, Pair(0));
  EXPECT_EQ(spawner_.spawned[1].pair, nullptr);
  EXPECT_EQ(spawner_.spawned[2].pair, Pair(2));
  EXPECT_EQ(choose_.added.size(), 3u);
}

TEST_F(StartStage, MissingOrEmptyListsAskTheFactory) {
  struct Case {
    int abVariant;
    bool emptyLists;
  };
  for (const Case& c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}}) {
    SCOPED_TRACE(testing::Message() << "variant " << c.abVariant << (c.emptyLists ? ", empty" : ", missing"));
    GlobalSettings::SetABVariantIndex(c.abVariant);
    // The fakes keep their records from round to round, so what the checks below read is emptied
    // first.
    factory_.created.clear();
    field_.placed.clear();
    spawner_.spawned.clear();
    // Lists that are never assigned count as missing; the branch below assigns empty ones, and
    // both must lead to the factory.
    LevelStageStart stage;
    if (c.emptyLists) {
      stage.StartItems = std::vector<const ItemObject*>{};
      stage.StartPairs = std::vector<const ItemsPair*>{};
    }
    processor_->Process(stage, level_);
    if (c.abVariant == 0) {
      EXPECT_EQ(factory_.created, factory_.randomItems);
    } else {
      ASSERT_EQ(spawner_.spawned.size(), 2u) << "the factory's lootbox count";
      EXPECT_EQ(spawner_.spawned[0].pair, nullptr);
    }
  }
}

TEST_F(StartStage, AFullFieldDestroysTheSurplusItems) {
  GlobalSettings::SetABVariantIndex(0);
  // Only Item(0) finds a tile. Items 1 and 2 are created, meet InventoryFullException and have to
  // be destroyed again.
  field_.freeTiles = 1;
  LevelStageStart stage;
  stage.StartItems = std::vector<const ItemObject*>{Item(0), Item(1), Item(2)};
  processor_->Process(stage, level_);
  EXPECT_EQ(factory_.created.size(), 3u) << "every item is tried";
  ASSERT_EQ(field_.placed.size(), 1u);
  // A handle can tell whether its object still exists, which a raw pointer could not do after the
  // frame.
  const Handle<Object> kept(field_.placed[0]);
  // Running a frame before counting gives a destruction that was put off until then the chance to
  // take effect.
  scene_.RunFrame();
  EXPECT_TRUE(kept);
  int items = 0;
  for (Object* object : scene_.RootObjects()) items += object->Name() == "Item";
  EXPECT_EQ(items, 1) << "the two that found no tile are gone";
  EXPECT_EQ(results_.size(), 1u);
}

TEST_F(StartStage, RefusesOtherStages) {
  EnemyStage fight;
  try {
    processor_->Process(fight, level_);
    FAIL() << "a fight is not a start stage";
  } catch (const LevelDataError& error) {
    EXPECT_STREQ(error.what(), "Invalid stage type");
  }
  // A refused stage must not report a result, or listeners would take it for finished.
  EXPECT_TRUE(results_.empty());
}

// Lootboxes can only be opened in the item choice: a scene without one gets the start items on the field in
// every variant, with the same single draw from the level's generator.
TEST_F(StartStage, WithoutAnItemChoiceEveryVariantPlacesItems) {
  // Clear drops all bindings, so the other three are bound again and only IChooseItem stays out. A
  // new processor is added because the fixture's own was set up while the item choice was bound.
  scene_.Services().Clear();
  scene_.Services().Bind<IMergeField>(field_);
  scene_.Services().Bind<IItemsFactory>(factory_);
  scene_.Services().Bind<ILootboxSpawner>(spawner_);
  auto& withoutChoice = scene_.CreateObject("Start").AddComponent<LevelStartStageProcessor>();
  withoutChoice.OnStageFinished().Add(&log_, &ResultLog::Record);
  for (int variant : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "variant " << variant);
    GlobalSettings::SetABVariantIndex(variant);
    factory_.created.clear();
    field_.placed.clear();
    spawner_.spawned.clear();
    results_.clear();
    // Process moves the generator on, so it is seeded afresh each round to let the single-draw
    // comparison below start from the first sample.
    level_.RandomGenerator.emplace(level_.LevelIndex);
    LevelStageStart stage;
    stage.StartItems = std::vector<const ItemObject*>{Item(0), Item(1)};
    stage.StartPairs = std::vector<const ItemsPair*>{Pair(0)};
    withoutChoice.Process(stage, level_);
    EXPECT_EQ(factory_.created, (std::vector<const ItemObject*>{Item(0), Item(1)}));
    EXPECT_EQ(field_.placed.size(), 2u);
    EXPECT_TRUE(spawner_.spawned.empty()) << "no lootbox is left lying at the origin";
    EXPECT_EQ(results_.size(), 1u);
    LevelRandom oneDrawLater(level_.LevelIndex);
    oneDrawLater.NextDouble();
    EXPECT_EQ(level_.RandomGenerator->NextDouble(), oneDrawLater.NextDouble());
  }
}

}  // namespace
}  // namespace fl

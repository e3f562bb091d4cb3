/*
 * Checks how levels are read from JSON, cloned and prepared, and how the values that depend on a
 * level's number are rounded, stepped and clamped. A missing list and an empty list are different
 * values throughout, and reading, Clone and FromPredefined must all keep them apart. The JSON
 * tests go through Read, which collects problems beside the level. Enemy names are looked up in a
 * set of named assets: a single made-up one for the small levels, and the names from the content
 * folder for the shipped ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/field_reader.hpp"
#include "engine/assets/template_asset.hpp"
#include "game/levels/balance_service.hpp"
#include "game/levels/generator_config.hpp"
#include "game/levels/level_content.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_stages.hpp"
#include "game/levels/predefined_level.hpp"
#include "named_assets.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/source_dir.hpp"

namespace fl {
namespace {

TEST(StageClone, StartStageKeepsEmptyListsEmptyAndMissingListsMissing) {
  LevelStageStart empty;
  // emplace without arguments makes the list present but empty, which is not the same as leaving
  // the optional unset.
  empty.StartItems.emplace();
  empty.StartPairs.emplace();
  empty.ForceDrop = true;
  auto copy = empty.Clone();
  // A cast to a reference throws when the type is wrong, so a clone that lost its type fails the
  // test here.
  const auto& start = dynamic_cast<const LevelStageStart&>(*copy);
  ASSERT_TRUE(start.StartItems && start.StartPairs);
  EXPECT_TRUE(start.StartItems->empty());
  EXPECT_TRUE(start.ForceDrop);
  // The temporary clone lives until the end of the full expression, so the reference into it is
  // still valid when it is read.
  EXPECT_FALSE(dynamic_cast<const LevelStageStart&>(*LevelStageStart().Clone()).StartItems.has_value());
}

TEST(StageClone, EnemyStageSharesItsEnemyButNotItsLists) {
  EnemyStage source(std::make_shared<EnemyData>(), std::nullopt, std::vector<const ItemsPair*>{});
  source.Rewards->emplace_back(nullptr, 3);
  auto copy = source.Clone();
  auto& fight = dynamic_cast<EnemyStage&>(*copy);
  // Pointer equality: both stages refer to one EnemyData, so a change made through either shows in
  // the other.
  EXPECT_EQ(fight.Data, source.Data);
  EXPECT_FALSE(fight.Drop.has_value()) << "a missing drop stays missing";
  ASSERT_TRUE(fight.Pairs.has_value());
  fight.Rewards->clear();
  EXPECT_EQ(source.Rewards->size(), 1u) << "the copy's rewards are its own list";
}

TEST(StageClone, BossStageStaysABoss) {
  BossStage boss;
  // Here the cast is to a pointer and gives null if Clone made only the base EnemyStage.
  EXPECT_NE(dynamic_cast<BossStage*>(boss.Clone().get()), nullptr);
}

TEST(StageConstruction, RewardsStartAsAnEmptyList) {
  EnemyStage stage(std::make_shared<EnemyData>(), std::nullopt, std::nullopt);
  ASSERT_TRUE(stage.Items());
  EXPECT_TRUE(stage.Items()->empty());
  // A default-built stage has its Drop list present and empty, while a stage read from JSON
  // without a drop has none.
  EXPECT_FALSE(EnemyStage().Drop->size());
}

TEST(LevelDataModel, ALevelWithoutRewardElementRewardsNothing) {
  LevelData level;
  EXPECT_EQ(level.ElementRewardAmount(), 0.f);
  // The amount counts even though the element pointer is null.
  level.RewardElement = RewardElementInfo{nullptr, 0.5f};
  EXPECT_EQ(level.ElementRewardAmount(), 0.5f);
}

TEST(LevelDataModel, FromPredefinedClonesStagesAndKeepsDefaults) {
  PredefinedLevel predefined;
  predefined.MutableStages().push_back(std::make_unique<LevelStageStart>());
  predefined.MutableStages().push_back(std::make_unique<EnemyStage>());
  auto level = LevelData::FromPredefined(predefined);
  ASSERT_EQ(level->Stages.size(), 2u);
  // The level must get stages of its own, so that changing them does not alter the predefined
  // level it came from.
  EXPECT_NE(level->Stages[0].get(), predefined.Stages()[0].get());
  EXPECT_EQ(level->LevelType, LevelTypes::DEFAULT);
  EXPECT_EQ(level->LevelIndex, 0);
  EXPECT_FALSE(level->RandomGenerator.has_value());
}

struct FractionCase {
  int index;
  int expected;
};
// GoogleTest finds this function through the namespace of the argument type, so it must stay in
// the same namespace as the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const FractionCase& c, std::ostream* os) {
  test::PrintFields(os, "index", c.index, "expected", c.expected);
}
class EvaluatorFractionCases : public testing::TestWithParam<FractionCase> {};
// The expected values fit 50 plus half the index with the fraction cut off: index 1 gives 50.5 and
// so 50, index 2 gives 51, and index 150 gives 125.
TEST_P(EvaluatorFractionCases, TruncatesASinglePrecisionResult) {
  EXPECT_EQ(EvaluatorFraction().Evaluate(GetParam().index), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Defaults, EvaluatorFractionCases,
                         testing::Values(FractionCase{0, 50}, FractionCase{1, 50}, FractionCase{2, 51},
                                         FractionCase{100, 100}, FractionCase{150, 125}),
                         [](const testing::TestParamInfo<FractionCase>& info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, so each index can appear once and a negative one would
                           // not work.
                           return "index" + std::to_string(info.param.index);
                         });

// With the default divisor index 7 would be expected to give 53, so a result of 50 shows that the
// index part is dropped instead of dividing by zero.
TEST(EvaluatorFraction, AZeroDivisorGivesTheBaseCount) {
  EvaluatorFraction evaluator;
  evaluator.maxFactorBase = 0;
  EXPECT_EQ(evaluator.Evaluate(7), 50);
}

// Index 2 gives 1 + 2 * 0.1 = 1.2. Index 20 would give 3 and is held at the upper limit of 1.5.
// With 0 as the second argument the result falls back to 1.
TEST(EvaluatorFloat, ClampsTheLinearValue) {
  EvaluatorFloat evaluator{1.f, 0.1f, 1.f, 1.5f};
  EXPECT_FLOAT_EQ(evaluator.Evaluate(2), 1.2f);
  EXPECT_FLOAT_EQ(evaluator.Evaluate(20), 1.5f);
  EXPECT_FLOAT_EQ(evaluator.Evaluate(2, 0.f), 1.f);
}

struct DifficultyCase {
  int level;
  float expected;
};
void PrintTo(const DifficultyCase& c, std::ostream* os) {
  test::PrintFields(os, "level", c.level, "expected", c.expected);
}
class DifficultyTable : public testing::TestWithParam<DifficultyCase> {};
// Level 18 is the last without an increase. Levels 19 to 23 add 0.05, level 24 begins the next
// step with 0.10 and level 29 the one after with 0.15, so the cases sit on both sides of the
// steps.
TEST_P(DifficultyTable, StepsEveryFiveLevelsAfterEighteen) {
  EXPECT_FLOAT_EQ(BalanceService().CalculateDifficultyIncrease(GetParam().level), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Defaults, DifficultyTable,
                         testing::Values(DifficultyCase{0, 0.f}, DifficultyCase{18, 0.f},
                                         DifficultyCase{19, 0.05f}, DifficultyCase{23, 0.05f},
                                         DifficultyCase{24, 0.10f}, DifficultyCase{29, 0.15f}),
                         [](const testing::TestParamInfo<DifficultyCase>& info) {
                           return "level" + std::to_string(info.param.level);
                         });

// The one enemy character the levels below name.
const assets::TemplateAsset& EnemyTemplate() {
  // Static, because the enemy data keeps the template's address and the tests compare it with this
  // one.
  static const assets::TemplateAsset character;
  return character;
}

const test::NamedAssets& EnemyCharacter() {
  static const test::NamedAssets assets = [] {
    test::NamedAssets named;
    named.Add("Enemy", EnemyTemplate());
    return named;
  }();
  return assets;
}

// Reads a level from JSON text the way the content database does.
struct ReadResult {
  PredefinedLevel level;
  std::vector<assets::ContentProblem> problems;
};
// The level keeps pointers to the assets it names, so whatever the lookup offers must outlive the
// result. The text is needed only during the call.
ReadResult Read(const char* text, const assets::AssetLookup& assets = EnemyCharacter()) {
  ReadResult result;
  // Problems are written straight into the result through this pointer, so a broken level still
  // returns whatever could be read.
  assets::ReadContext context{"content/levels/Test.json", &result.problems, &assets, nullptr};
  const json::Value document = json::Parse(text);
  assets::FieldReader reader(document, "", context);
  ReadPredefinedLevel(result.level, reader);
  // Has to follow the reading of the level: only then is it known which fields were asked for, and
  // the rest can be reported as unknown.
  reader.ReportUnknownFields();
  return result;
}

TEST(LevelContent, MissingAndEmptyListsStayDifferent) {
  const ReadResult read = Read(R"({"canProvideFatality": false, "stages": [
      {"type": "LevelStageStart", "startItems": [], "forceDrop": true},
      {"type": "EnemyStage", "enemy": {"baseTemplate": "Enemy", "health": 30, "strength": 2}, "drop": []},
      {"type": "EnemyStage", "enemy": {"baseTemplate": "Enemy"}},
      {"type": "LevelCompletionStage", "finishRunDuration": 2.5}]})");
  // The message is built only when the check fails, so front is not called on an empty list.
  ASSERT_TRUE(read.problems.empty()) << read.problems.front().Line();
  EXPECT_FALSE(read.level.CanProvideFatality());
  ASSERT_EQ(read.level.Stages().size(), 4u);
  const auto& start = dynamic_cast<const LevelStageStart&>(*read.level.Stages()[0]);
  EXPECT_TRUE(start.StartItems && start.StartItems->empty());
  EXPECT_FALSE(start.StartPairs.has_value());
  EXPECT_TRUE(start.ForceDrop);
  const auto& withEmptyDrop = dynamic_cast<const EnemyStage&>(*read.level.Stages()[1]);
  EXPECT_TRUE(withEmptyDrop.Drop && withEmptyDrop.Drop->empty());
  EXPECT_EQ(withEmptyDrop.Data->health, 30.f);
  EXPECT_EQ(withEmptyDrop.Data->baseTemplate, &EnemyTemplate());
  EXPECT_EQ(withEmptyDrop.Data->attackIntervalMin, 0.7f) << "unset enemy fields keep their defaults";
  const auto& withoutDrop = dynamic_cast<const EnemyStage&>(*read.level.Stages()[2]);
  EXPECT_FALSE(withoutDrop.Drop.has_value());
  EXPECT_FALSE(withoutDrop.Rewards.has_value());
  // The difference survives preparing a level from the asset.
  auto level = LevelData::FromPredefined(read.level);
  // Stages keep their order, so the indexes match those of the level that was read.
  EXPECT_FALSE(dynamic_cast<const EnemyStage&>(*level->Stages[2]).Drop.has_value());
  EXPECT_TRUE(dynamic_cast<const EnemyStage&>(*level->Stages[1]).Drop.has_value());
  EXPECT_EQ(dynamic_cast<const LevelCompletionStage&>(*level->Stages[3]).FinishRunDuration, 2.5f);
}

TEST(LevelContent, BrokenStagesAreReportedWithTheirPaths) {
  const ReadResult read = Read(R"({"stages": [{"type": "Shop"}, {"type": "LevelCompletionStage",
      "finishRunDuration": -1}, {"type": "EnemyStage", "enemy": {"baseTemplate": "Enemy"}, "dorp": []}]})");
  std::vector<std::string> fields;
  for (const auto& problem : read.problems) fields.push_back(problem.field);
  // The first broken stage does not stop the reading; all three are reported in file order. The
  // misspelt "dorp" counts as an unknown field instead of passing silently as a missing drop.
  EXPECT_EQ(fields,
            (std::vector<std::string>{"stages[0].type", "stages[1].finishRunDuration", "stages[2].dorp"}));
}

// A fight is built from its enemy's character, so neither may be left out or name nothing.
TEST(LevelContent, EveryFightNamesAnExistingEnemyCharacter) {
  struct Case {
    const char* stage;
    const char* field;
    const char* message;
  };
  const Case cases[] = {
      {R"({"type": "EnemyStage"})", "stages[0].enemy", "missing required field"},
      {R"({"type": "BossStage"})", "stages[0].enemy", "missing required field"},
      {R"({"type": "EnemyStage", "enemy": {"health": 20}})", "stages[0].enemy.baseTemplate",
       "missing required field"},
      {R"({"type": "BossStage", "enemy": {"baseTemplate": "Giant"}})", "stages[0].enemy.baseTemplate",
       "no asset named \"Giant\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // The joined string is a temporary that lives until Read has returned, which is long enough
    // for the pointer from c_str.
    const ReadResult read = Read((std::string(R"({"stages": [)") + c.stage + "]}").c_str());
    // Exactly one problem: a missing enemy must not also be reported as a missing baseTemplate
    // inside it.
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].field, c.field);
    EXPECT_EQ(read.problems[0].message, c.message);
    // The broken stage stays in the list with its enemy data present and only the template null.
    // The cast also takes the boss stages, since BossStage derives from EnemyStage.
    EXPECT_EQ(dynamic_cast<const EnemyStage&>(*read.level.Stages().at(0)).Data->baseTemplate, nullptr);
  }
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

// The shipped character templates, by name, as the levels reach them.
const test::NamedAssets& ShippedCharacters() {
  // Holds the templates through pointers, so their addresses stay the same while the vector grows.
  // It is declared before the lookup that refers to them and so is destroyed after it.
  static std::vector<std::unique_ptr<assets::TemplateAsset>> characters;
  static const test::NamedAssets assets = [] {
    test::NamedAssets named;
    const std::filesystem::path folder = fl::test::SourceDir() / "content/templates";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      characters.push_back(std::make_unique<assets::TemplateAsset>());
      // Only the file name counts, not the subfolder or the contents: the templates stay unfilled,
      // because reading a level needs just a name that exists.
      named.Add(entry.path().stem().string(), *characters.back());
    }
    return named;
  }();
  return assets;
}

TEST(LevelContent, TheShippedLevelsReadCleanly) {
  for (int index = 0; index < 5; ++index) {
    const std::string file =
        fl::test::SourceDir().string() + "/content/levels/Level" + std::to_string(index) + ".json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    // The extra parentheses around the first argument keep this from being parsed as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ReadResult read = Read(text.c_str(), ShippedCharacters());
    EXPECT_TRUE(read.problems.empty()) << file << ": " << read.problems.front().Line();
    ASSERT_FALSE(read.level.Stages().empty()) << file;
    // Each shipped level must open with a start stage; the check before this one makes sure that
    // there is a first stage to look at.
    EXPECT_NE(dynamic_cast<const LevelStageStart*>(read.level.Stages().front().get()), nullptr) << file;
  }
}

}  // namespace
}  // namespace fl

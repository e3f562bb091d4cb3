/*
 * Runs the "level" command in-process through RunForgeline and checks the text and JSON it prints,
 * its exit codes and its usage errors. The fixture passes the shipped content and a temporary data
 * directory with each run and keeps what was printed in two streams. The last test needs no
 * command: it fills a LevelData by hand, turns it into JSON with DescribeLevel and that JSON into
 * text with LevelText.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/forgeline_main.hpp"
#include "app/level_command.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_stages.hpp"
#include "tests/support/source_dir.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

// The shipped content, read as the game reads it.
class LevelCommand : public testing::Test {
 protected:
  // Clears both streams first, so after a second Run they hold that run's output alone. The
  // arguments follow the command's name: {"3", "--json"} ends the line as level 3 --json.
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    std::vector<std::string> line = {"--content", (fl::test::SourceDir() / "content").string(), "--data-dir",
                                     data_.Path().string(), "level"};
    line.insert(line.end(), args.begin(), args.end());
    return RunForgeline(line, out_, err_);
  }

  test::TempDir data_;
  std::ostringstream out_, err_;
};

TEST_F(LevelCommand, PrintsEachPredefinedLevelAsText) {
  ASSERT_EQ(Run({"0"}), 0) << err_.str();
  const std::string text = out_.str();
  // Searching backwards from position 0 can match at the very start and nowhere else, so this
  // tests for a prefix.
  EXPECT_EQ(text.rfind("Level 0 (DEFAULT)\n", 0), 0u) << text;
  // Level 0 has a start, a fight and a completion stage, numbered from 0. An absent value prints
  // as "none" and an empty list as "[] (empty)".
  for (const char* line : {"  0. LevelStageStart\n", "       forceDrop: yes\n", "  1. EnemyStage\n",
                           "         health: 20.0\n", "       drop: none\n", "  2. LevelCompletionStage\n",
                           "\nReward element: ", "\nRewards: [] (empty)\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  for (const char* index : {"1", "2", "3", "4"}) {
    EXPECT_EQ(Run({index}), 0) << err_.str();
    EXPECT_EQ(out_.str().rfind(std::string("Level ") + index + " (DEFAULT)", 0), 0u) << out_.str();
  }
}

TEST_F(LevelCommand, PrintsJsonThatKeepsMissingAndEmptyListsApart) {
  ASSERT_EQ(Run({"3", "--json"}), 0) << err_.str();
  const json::Value level = json::Parse(out_.str());
  EXPECT_EQ(level.at("index"), 3);
  EXPECT_EQ(level.at("type"), "DEFAULT");
  const json::Value& stages = level.at("stages");
  // Fatal on a short list, because the first three stages are indexed below.
  ASSERT_GE(stages.size(), 3u);
  EXPECT_EQ(stages[0].at("type"), "LevelStageStart");
  // The start stage of level 3 has one list that is missing and one that is empty, so it shows
  // both forms.
  EXPECT_TRUE(stages[0].at("startItems").is_null());
  EXPECT_EQ(stages[0].at("startPairs"), json::Value::array());
  EXPECT_EQ(stages[1].at("type"), "ChestStage");
  EXPECT_EQ(stages[2].at("enemy").at("baseTemplate"), "Enemy");
  EXPECT_EQ(stages.back().at("type"), "LevelCompletionStage");
  // This level brings its own completion stage as its last one, so none is appended.
  EXPECT_FALSE(level.at("completionStageAppended").get<bool>());
}

// Past the hand-made levels the generator builds them; the same index prints the same level every time.
TEST_F(LevelCommand, GeneratedAndBonusLevelsPrintStably) {
  struct Case {
    std::vector<std::string> args;
    const char* type;
    bool boss;
    const char* lastEnemy;  // the character the last fight's enemy is built from
  };
  // Index 5 is the first after the hand-made levels 0 to 4 and ends with a boss; 7 and 1000 end
  // with ordinary fights. The bonus case reuses index 0, which without --bonus prints a DEFAULT
  // level.
  for (const Case& c :
       {Case{{"5", "--json"}, "DEFAULT", true, "Brute Boss"},
        Case{{"7", "--json"}, "DEFAULT", false, "Enemy"}, Case{{"1000", "--json"}, "DEFAULT", false, "Enemy"},
        Case{{"0", "--bonus", "--json"}, "BONUS", false, "Bonus Enemy"}}) {
    SCOPED_TRACE(c.args[0]);
    ASSERT_EQ(Run(c.args), 0) << err_.str();
    // A copy, because the second Run clears the stream before the two outputs are compared.
    const std::string first = out_.str();
    const json::Value level = json::Parse(first);
    EXPECT_EQ(level.at("type"), c.type);
    const json::Value& stages = level.at("stages");
    EXPECT_EQ(stages[0].at("type"), "LevelStageStart");
    EXPECT_EQ(stages.back().at("type"), c.boss ? "BossStage" : "EnemyStage");
    EXPECT_EQ(stages.back().at("enemy").at("baseTemplate"), c.lastEnemy);
    // The listed stages end with the fight, so the completion stage is the appended one.
    EXPECT_TRUE(level.at("completionStageAppended").get<bool>());
    ASSERT_EQ(Run(c.args), 0) << err_.str();
    EXPECT_EQ(out_.str(), first);
  }
}

TEST_F(LevelCommand, BadArgumentsShowTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* complaint;
  };
  // A negative number must be refused as a bad INDEX and not as an unknown option. 2147483647 is
  // the largest 32-bit int, one above the highest index allowed.
  for (const Case& c : {Case{{}, "INDEX is required"}, Case{{"-1"}, "INDEX needs a whole number"},
                        Case{{"two"}, "INDEX needs a whole number"}, Case{{"1", "2"}, "unknown argument '2'"},
                        Case{{"2147483647"}, "INDEX needs a whole number from 0 to 2147483646"}}) {
    EXPECT_EQ(Run(c.args), 2);
    EXPECT_NE(err_.str().find(c.complaint), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("Usage: forgeline level INDEX"), std::string::npos);
  }
}

TEST(DescribeLevel, ListsStagesRewardsAndTheAppendedCompletion) {
  InventoryItemArchetype::Definition definition;
  definition.archetypeId = 12;
  // The reward below keeps the card's address, so the card is declared before the level and
  // outlives it.
  const InventoryItemArchetype card(definition);
  LevelData level;
  level.LevelType = LevelTypes::BONUS;
  level.LevelIndex = 6;
  level.RewardElement = RewardElementInfo{nullptr, 0.25f};
  auto fight = std::make_shared<BossStage>();
  // An empty drop list and no pairs at all: the description and the text must keep these two
  // apart.
  fight->Drop = std::vector<const ItemObject*>{};
  fight->Pairs.reset();
  // Added to the stage and not to the level, yet expected in the level's "rewards": the
  // description gathers them from the stages.
  fight->Rewards->emplace_back(&card, 3);
  fight->Data->health = 1.6f;
  level.Stages = {std::make_shared<LevelStageStart>(), fight};

  const json::Value description = DescribeLevel(level);
  EXPECT_EQ(description.at("type"), "BONUS");
  EXPECT_EQ(description.at("index"), 6);
  EXPECT_TRUE(description.at("completionStageAppended").get<bool>());
  // 0.25 has an exact binary form, so comparing the float with a double is fine here.
  EXPECT_EQ(description.at("rewardElement").at("progressPerLevel"), 0.25);
  EXPECT_EQ(description.at("rewards"), json::Parse(R"([{"archetypeId":12,"count":3}])"));
  const json::Value& boss = description.at("stages")[1];
  EXPECT_EQ(boss.at("type"), "BossStage");
  EXPECT_EQ(boss.at("drop"), json::Value::array());
  EXPECT_TRUE(boss.at("pairs").is_null());
  // As a double, 1.6f is about 1.6000000238, so a plain widening would print those extra digits.
  EXPECT_EQ(boss.at("enemy").at("health").dump(), "1.6") << "floats print as written";

  const std::string text = LevelText(description);
  EXPECT_EQ(text.rfind("Level 6 (BONUS)\n", 0), 0u) << text;
  EXPECT_NE(text.find("       drop: [] (empty)\n       pairs: none\n"), std::string::npos) << text;
  EXPECT_NE(text.find("the level processing appends its own"), std::string::npos);
  EXPECT_NE(text.find("Reward element: progress 0.25 per level\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace fl::app

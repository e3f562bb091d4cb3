/*
 * Checks how an enemy choice from the command line is validated against the shipped game content.
 * One test pins the exact lists of enemy templates and behaviours. The parameterised test then
 * feeds choices to CheckFightEnemyChoice and expects either silence or a UsageError whose text
 * names the option, the bad value and those same names. Adding or renaming a shipped enemy
 * therefore changes both the lists and the expected messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/fight_enemy_choice.hpp"
#include "app/game_content.hpp"
#include "app/options.hpp"
#include "app/paths.hpp"
#include "engine/assets/content_database.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::app {
namespace {

const assets::ContentDatabase& Shipped() {
  // Loaded at the first call and kept for the rest of the process, so the cases share one load and
  // the returned reference stays valid.
  static const std::unique_ptr<assets::ContentDatabase> content =
      LoadGameContent(ResolveContentDir(std::nullopt));
  return *content;
}

TEST(FightEnemyChoice, TheEnemyTemplatesAreTheShippedCharactersWithAnAI) {
  EXPECT_EQ(EnemyTemplateNames(Shipped()),
            (std::vector<std::string>{"Bonus Enemy", "Brute Boss", "Enemy", "Shadow Boss", "Warlord Boss"}));
  EXPECT_EQ(EnemyBehaviourNames(Shipped()), (std::vector<std::string>{"Assassin", "Fighter", "Guard"}));
}

struct ChoiceCase {
  const char* name;
  FightEnemyChoice choice;
  // Empty: the choice is fine.
  std::string problem;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "problem", c.problem);
}

class FightEnemyChoiceCheck : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FightEnemyChoiceCheck, NamesAnUnknownTemplateOrBehaviourWithTheValidOnes) {
  const ChoiceCase& c = GetParam();
  // An empty problem marks a valid choice, which must pass without throwing; the other cases go on
  // to compare the message.
  if (c.problem.empty()) {
    EXPECT_NO_THROW(CheckFightEnemyChoice(Shipped(), c.choice));
    return;
  }
  try {
    CheckFightEnemyChoice(Shipped(), c.choice);
    // FAIL records the failure and returns instead of throwing, so the handler below sees only
    // what the check itself threw.
    FAIL() << "accepted";
  } catch (const UsageError& error) {
    EXPECT_EQ(std::string(error.what()), c.problem);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FightEnemyChoiceCheck,
    testing::Values(
        ChoiceCase{"templateAlone", {"Shadow Boss", std::nullopt}, ""},
        ChoiceCase{"templateAndBehaviour", {"Brute Boss", "Guard"}, ""},
        ChoiceCase{"unknownTemplate",
                   {"Dragon", std::nullopt},
                   "--fight-enemy: no enemy template \"Dragon\"; the enemy templates: \"Bonus Enemy\", "
                   "\"Brute Boss\", \"Enemy\", \"Shadow Boss\", \"Warlord Boss\""},
        ChoiceCase{"thePlayerIsNoEnemy",
                   {"Player", std::nullopt},
                   "--fight-enemy: no enemy template \"Player\"; the enemy templates: \"Bonus Enemy\", "
                   "\"Brute Boss\", \"Enemy\", \"Shadow Boss\", \"Warlord Boss\""},
        ChoiceCase{"anItemIsNoEnemy",
                   {"Sword Model", std::nullopt},
                   "--fight-enemy: no enemy template \"Sword Model\"; the enemy templates: \"Bonus Enemy\", "
                   "\"Brute Boss\", \"Enemy\", \"Shadow Boss\", \"Warlord Boss\""},
        ChoiceCase{
            "unknownBehaviour",
            {"Enemy", "Berserker"},
            "--behaviour: no enemy behaviour \"Berserker\"; the behaviours: \"Assassin\", \"Fighter\", "
            "\"Guard\""}),
    test::ByName{});

}  // namespace
}  // namespace fl::app

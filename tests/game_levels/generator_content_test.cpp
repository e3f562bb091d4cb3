/*
 * Checks how a level generator's JSON configuration becomes LevelGeneratorSettings, and which
 * problems are reported when it names something missing or unusable. Asset structs register
 * objects under names, a helper pastes a test's JSON fragment into an otherwise complete document,
 * and the reader resolves the names to pointers. Tests then compare those pointers with the
 * addresses of the registered members, or compare the collected problems with an expected field
 * path and message. The asset struct must therefore outlive each result read from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/field_reader.hpp"
#include "engine/assets/template_asset.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/level_generator_content.hpp"
#include "game/levels/level_generator_settings.hpp"
#include "named_assets.hpp"

namespace fl {
namespace {

// The characters and weapons a small generator configuration names.
struct GeneratorAssets {
  // These names are what the JSON text refers to. Several share a word, but each belongs to one
  // object, so a lookup that mixed them up would return the wrong address.
  GeneratorAssets() {
    named.Add("Enemy", enemy);
    named.Add("Brute Boss", brute);
    named.Add("Warlord Boss", warlord);
    named.Add("Bonus Enemy", bonus);
    named.Add("Sword", sword);
  }

  assets::TemplateAsset enemy, brute, warlord, bonus;
  ItemObject sword;
  test::NamedAssets named;
};

// Settings and problems travel together because reading goes on after a problem: a faulty document
// yields both.
struct ReadResult {
  LevelGeneratorSettings settings;
  std::vector<assets::ContentProblem> problems;
};

// The templates argument is pasted in after the last fixed field, so it must begin with a comma
// and hold complete fields.
ReadResult Read(const GeneratorAssets& assets, const std::string& templates) {
  const std::string text = R"({"enemyBehaviourTemplates": [{"weapons": ["Sword"]}],
      "enemiesWeaponsBonusLevel": ["Sword"])" +
                           templates + "}";
  ReadResult result;
  // The context keeps the address of result.problems, so the result has to exist before the
  // reading starts.
  assets::ReadContext context{"content/level_generators/Test.json", &result.problems, &assets.named, nullptr};
  const json::Value document = json::Parse(text);
  assets::FieldReader reader(document, "", context);
  ReadLevelGeneratorSettings(result.settings, reader);
  // Runs after the settings have been read, so that a field nobody asked for, such as a misspelt
  // one in a test, shows up as a problem too.
  reader.ReportUnknownFields();
  return result;
}

// The second boss names no weapon and the document still reads without problems: a boss needs a
// base template, not a weapon.
TEST(LevelGeneratorContent, ReadsTheEnemyCharacters) {
  const GeneratorAssets assets;
  const ReadResult read = Read(assets, R"(, "enemyBaseTemplate": "Enemy", "enemyBonusTemplate": "Bonus Enemy",
      "bosses": [{"baseTemplate": "Brute Boss", "weapon": "Sword"}, {"baseTemplate": "Warlord Boss"}])");
  // The message calls front() just when the check fails, and then the list has at least one entry.
  ASSERT_TRUE(read.problems.empty()) << read.problems.front().Line();
  EXPECT_EQ(read.settings.enemyBaseTemplate, &assets.enemy);
  EXPECT_EQ(read.settings.enemyBonusTemplate, &assets.bonus);
  ASSERT_EQ(read.settings.bosses.size(), 2u);
  EXPECT_EQ(read.settings.bosses[0].BaseTemplate(), &assets.brute);
  EXPECT_EQ(read.settings.bosses[0].Weapon(), &assets.sword);
  EXPECT_EQ(read.settings.bosses[1].BaseTemplate(), &assets.warlord);
}

// Every enemy the generator makes is built from one of these, so none may be left out.
TEST(LevelGeneratorContent, EveryEnemyCharacterIsRequired) {
  // A JSON fragment for Read, the path of the field to be blamed, and the exact message.
  struct Case {
    const char* templates;
    const char* field;
    const char* message;
  };
  // Three cases leave a field out, and the path of the third carries the list position, bosses[1].
  // The last one names Sword, which is registered, but as an item: a name of the wrong type is
  // reported like an unknown one.
  const Case cases[] = {
      {R"(, "enemyBonusTemplate": "Bonus Enemy", "bosses": [{"baseTemplate": "Brute Boss"}])",
       "enemyBaseTemplate", "missing required field"},
      {R"(, "enemyBaseTemplate": "Enemy", "bosses": [{"baseTemplate": "Brute Boss"}])", "enemyBonusTemplate",
       "missing required field"},
      {R"(, "enemyBaseTemplate": "Enemy", "enemyBonusTemplate": "Bonus Enemy",
           "bosses": [{"baseTemplate": "Brute Boss"}, {"weapon": "Sword"}])",
       "bosses[1].baseTemplate", "missing required field"},
      {R"(, "enemyBaseTemplate": "Sword", "enemyBonusTemplate": "Bonus Enemy",
           "bosses": [{"baseTemplate": "Brute Boss"}])",
       "enemyBaseTemplate", "no asset named \"Sword\""},
  };
  const GeneratorAssets assets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const ReadResult read = Read(assets, c.templates);
    // Exactly one problem is allowed, so one missing character must not set off further reports.
    ASSERT_EQ(read.problems.size(), 1u) << read.problems.front().Line();
    EXPECT_EQ(read.problems[0].field, c.field);
    EXPECT_EQ(read.problems[0].message, c.message);
  }
}

// What each generated enemy fights and dies with, read from the behaviour files the generator names.
struct BehaviourAssets : GeneratorAssets {
  // The base constructor has already registered the characters and the sword. Unreadable is
  // registered without a behaviour, which makes it a name that is found but has nothing to give.
  BehaviourAssets() {
    fighter.behaviour = std::make_unique<EnemyDefaultBehaviour>();
    fatality.behaviour = std::make_unique<PlayerAnimationDeath>();
    named.Add("Fighter", fighter);
    named.Add("Unreadable", unreadable);
    named.Add("Fatality Death", fatality);
    named.Add("Round Shield", shield);
  }

  EnemyBehaviourAsset fighter, unreadable;
  DeathBehaviourAsset fatality;
  ItemObject shield;
};

// Here entry is one whole object for the behaviour list, while more is either empty or a fragment
// that begins with a comma.
ReadResult ReadBehaviours(const BehaviourAssets& assets, const std::string& entry, const std::string& more) {
  const std::string text = R"({"enemyBaseTemplate": "Enemy", "enemyBonusTemplate": "Bonus Enemy",
      "bosses": [{"baseTemplate": "Brute Boss"}], "enemiesWeaponsBonusLevel": ["Sword"],
      "enemyBehaviourTemplates": [)" +
                           entry + "]" + more + "}";
  ReadResult result;
  assets::ReadContext context{"content/level_generators/Test.json", &result.problems, &assets.named, nullptr};
  const json::Value document = json::Parse(text);
  assets::FieldReader reader(document, "", context);
  ReadLevelGeneratorSettings(result.settings, reader);
  reader.ReportUnknownFields();
  return result;
}

TEST(LevelGeneratorContent, ReadsTheBehavioursEnemiesAreBuiltWith) {
  const BehaviourAssets assets;
  const ReadResult read = ReadBehaviours(
      assets, R"({"enemyBehaviour": "Fighter", "weapons": ["Sword"], "shield": "Round Shield"})",
      R"(, "fatalityDeathBehaviour": "Fatality Death")");
  ASSERT_TRUE(read.problems.empty()) << read.problems.front().Line();
  ASSERT_EQ(read.settings.enemyBehaviourTemplates.size(), 1u);
  const EnemyBehaviourTemplate& entry = read.settings.enemyBehaviourTemplates[0];
  // The settings point at the behaviour inside the asset, not at the asset, hence the get().
  EXPECT_EQ(entry.GetEnemyBehaviour(), assets.fighter.behaviour.get());
  EXPECT_EQ(entry.Weapons(), std::vector<const ItemObject*>{&assets.sword});
  EXPECT_EQ(entry.Shield(), &assets.shield);
  EXPECT_EQ(read.settings.fatalityDeathBehaviour, assets.fatality.behaviour.get());
}

// An enemy naming a behaviour, death or item that is not there is refused when the content loads, so no
// fight meets it.
TEST(LevelGeneratorContent, EveryBehaviourAndItemAnEnemyNamesMustExist) {
  // The entry and more texts for ReadBehaviours, followed by the field path and message expected
  // in the report.
  struct Case {
    const char* entry;
    const char* more;
    const char* field;
    const char* message;
  };
  // Berserker is not registered at all, while Unreadable is registered but empty, and the two give
  // different messages. The path leads to the exact element, as in weapons[0] for the misspelt
  // Sward.
  const Case cases[] = {
      {R"({"enemyBehaviour": "Berserker", "weapons": ["Sword"]})", "",
       "enemyBehaviourTemplates[0].enemyBehaviour", "no asset named \"Berserker\""},
      {R"({"enemyBehaviour": "Unreadable", "weapons": ["Sword"]})", "",
       "enemyBehaviourTemplates[0].enemyBehaviour", "names a behaviour file that could not be read"},
      {R"({"weapons": ["Sward"]})", "", "enemyBehaviourTemplates[0].weapons[0]", "no asset named \"Sward\""},
      {R"({"weapons": ["Sword"], "shield": "Tower Shield"})", "", "enemyBehaviourTemplates[0].shield",
       "no asset named \"Tower Shield\""},
      {R"({"weapons": ["Sword"]})", R"(, "fatalityDeathBehaviour": "Beheading")", "fatalityDeathBehaviour",
       "no asset named \"Beheading\""},
  };
  const BehaviourAssets assets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const ReadResult read = ReadBehaviours(assets, c.entry, c.more);
    std::vector<std::string> lines;
    for (const assets::ContentProblem& problem : read.problems) lines.push_back(problem.Line());
    // The whole line is compared: file, field path and message. Contains accepts further problems
    // beside the expected one, so a case does not depend on how many are reported.
    EXPECT_THAT(lines, ::testing::Contains(std::string("content/level_generators/Test.json: ") + c.field +
                                           ": " + c.message));
  }
}

}  // namespace
}  // namespace fl

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/field_reader.hpp"
#include "engine/assets/template_asset.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/level_generator_content.hpp"
#include "game/levels/level_generator_settings.hpp"
#include "named_assets.hpp"

namespace fl {
namespace {

// The characters and weapons a small generator configuration names.
struct GeneratorAssets {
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

struct ReadResult {
  LevelGeneratorSettings settings;
  std::vector<assets::ContentProblem> problems;
};

ReadResult Read(const GeneratorAssets& assets, const std::string& templates) {
  const std::string text = R"({"enemyBehaviourTemplates": [{"weapons": ["Sword"]}],
      "enemiesWeaponsBonusLevel": ["Sword"])" +
                           templates + "}";
  ReadResult result;
  assets::ReadContext context{"content/level_generators/Test.json", &result.problems, &assets.named, nullptr};
  const json::Value document = json::Parse(text);
  assets::FieldReader reader(document, "", context);
  ReadLevelGeneratorSettings(result.settings, reader);
  reader.ReportUnknownFields();
  return result;
}

TEST(LevelGeneratorContent, ReadsTheEnemyCharacters) {
  const GeneratorAssets assets;
  const ReadResult read = Read(assets, R"(, "enemyBaseTemplate": "Enemy", "enemyBonusTemplate": "Bonus Enemy",
      "bosses": [{"baseTemplate": "Brute Boss", "weapon": "Sword"}, {"baseTemplate": "Warlord Boss"}])");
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
  struct Case {
    const char* templates;
    const char* field;
    const char* message;
  };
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
    ASSERT_EQ(read.problems.size(), 1u) << read.problems.front().Line();
    EXPECT_EQ(read.problems[0].field, c.field);
    EXPECT_EQ(read.problems[0].message, c.message);
  }
}

}  // namespace
}  // namespace fl

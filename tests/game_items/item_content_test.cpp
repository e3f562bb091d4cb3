/*
 * Tests the rules for item content at three levels. The first test changes one valid set of files
 * a little at a time and compares the whole list of reported problems with the expected text,
 * wording and order included. The second loads a fully filled item kind through a content database
 * and reads back its values. The last runs the same validation over a copy of the game's own
 * items, then checks how cards, skills, perks and icons relate, which file-by-file rules do not
 * cover.
 */
#include <gtest/gtest.h>

#include <set>

#include "content_fixtures.hpp"
#include "engine/ui/ui_content.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/items/items_database.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

using Files = std::map<std::string, std::string>;

// Both icons share this text, because the tests tell sprites apart by name and by address and not
// by their pixels.
const char* const kSprite = R"({"image": {"kind": "solid", "width": 2, "height": 2, "color": "#FF0000"}})";

// The valid baseline; the first case below expects no problems from it. Other files refer to an
// asset by its file name without extension, such as "Rage Icon". Skills has no uiIcon, which is
// accepted for an abstract kind. The order in the database file sets the indexes in the expected
// messages: Skills is archetypes[0] and Rage Card archetypes[1].
const Files kSmallContent = {
    {"sprites/Rage Icon.json", kSprite},
    {"sprites/Rage Card Icon.json", kSprite},
    {"items/Skills.json", R"({"isAbstract": true, "archetypeId": 1})"},
    {"items/Rage Card.json", R"({"uiIcon": "Rage Icon", "parentArchetypes": ["Skills"], "archetypeId": 7,
        "stackType": "STACKABLE", "behaviours": [{"type": "ItemSkillContainer", "skillAsset": "Rage"}]})"},
    {"item_databases/Items Database.json", R"({"archetypes": ["Skills", "Rage Card"]})"},
};

// Takes the map by value, so the shared baseline stays as it is. An existing path gets new text
// and a new path is added; a case that needs two changes nests two calls.
Files With(Files files, const std::string& path, const std::string& text) {
  files[path] = text;
  return files;
}

// Erasing a path that is not in the map does nothing, so the path must match a key of the baseline
// exactly or the content stays valid.
Files Without(Files files, const std::string& path) {
  files.erase(path);
  return files;
}

// The id is pasted in as text, and extra follows it directly, so a non-empty extra must begin with
// a comma: RageCard("7", R"(, "behaviours": [])") ends in "archetypeId": 7, "behaviours": []}.
std::string RageCard(const std::string& id, const std::string& extra = "") {
  return R"({"uiIcon": "Rage Icon", "parentArchetypes": ["Skills"], "archetypeId": )" + id + extra + "}";
}

TEST(ItemContentValidation, ReportsEachBrokenRuleAtItsFileAndField) {
  const std::string db = "content/item_databases/Items Database.json: ";
  const std::string rage = "content/items/Rage Card.json: ";
  // The cases try the values just outside both ends: 0 and -1 below, 2147483647 above. The last
  // one still fits a signed 32-bit integer but is refused all the same.
  const std::string idRule = "archetypeId: must be in 1..2147483646, found ";
  const std::string idHint = " (forgeline content assign-ids gives new kinds their id)";
  struct Case {
    const char* name;
    Files files;
    std::vector<std::string> expected;
  };
  // Each case lists every problem its files should cause, so a follow-up problem that the rules
  // start to report as well fails the case just as a missing one does.
  const Case cases[] = {
      {"valid", kSmallContent, {}},
      {"new kind without id",
       With(kSmallContent, "items/Rage Card.json", RageCard("-1")),
       {rage + idRule + "-1" + idHint}},
      {"zero id", With(kSmallContent, "items/Rage Card.json", RageCard("0")), {rage + idRule + "0" + idHint}},
      {"largest 32-bit id",
       With(kSmallContent, "items/Rage Card.json", RageCard("2147483647")),
       {rage + idRule + "2147483647" + idHint}},
      {"duplicate ids",
       With(With(kSmallContent, "items/Tornado Card.json", R"({"uiIcon": "Rage Icon", "archetypeId": 7})"),
            "item_databases/Items Database.json",
            R"({"archetypes": ["Skills", "Rage Card", "Tornado Card"]})"),
       {db +
        "archetypes[2]: archetype id 7 of \"Tornado Card\" is also the id of \"Rage Card\" (archetypes[1])"}},
      {"loop through two kinds",
       With(kSmallContent, "items/Skills.json",
            R"({"isAbstract": true, "archetypeId": 1, "parentArchetypes": ["Rage Card"]})"),
       {db + "archetypes[0]: the parent archetypes loop: \"Skills\" -> \"Rage Card\" -> \"Skills\""}},
      {"kind its own parent",
       With(kSmallContent, "items/Rage Card.json",
            R"({"uiIcon": "Rage Icon", "archetypeId": 7, "parentArchetypes": ["Rage Card"]})"),
       {db + "archetypes[1]: the parent archetypes loop: \"Rage Card\" -> \"Rage Card\""}},
      {"kind listed twice",
       With(kSmallContent, "item_databases/Items Database.json",
            R"({"archetypes": ["Skills", "Rage Card", "Rage Card"]})"),
       {db + "archetypes[2]: \"Rage Card\" is listed twice (also archetypes[1])"}},
      {"unknown skill",
       With(kSmallContent, "items/Rage Card.json",
            RageCard("7", R"(, "behaviours": [{"type": "ItemSkillContainer", "skillAsset": "Fireball"}])")),
       {rage + "behaviours[0].skillAsset: unknown skill \"Fireball\" (one of \"Asteroid\", \"Tornado\", "
               "\"Ice Prison\", "
               "\"Rage\", \"Super Speed\", \"Eye Laser\")"}},
      {"icons naming nothing",
       With(
           kSmallContent, "items/Rage Card.json",
           R"({"uiIcon": "Rage", "archetypeId": 7, "behaviours": [{"type": "ItemCardData", "iconType": "Full", "cardIcon": ""}]})"),
       {rage + "uiIcon: no asset named \"Rage\"", rage + "behaviours[0].cardIcon: no asset named \"\""}},
      {"icons that are no sprites",
       With(
           kSmallContent, "items/Rage Card.json",
           R"({"uiIcon": "Skills", "archetypeId": 7, "behaviours": [{"type": "ItemCardData", "iconType": "Full", "cardIcon": 3}]})"),
       {rage + "uiIcon: asset \"Skills\" is of kind \"items\", expected kind \"sprites\"",
        rage + "behaviours[0].cardIcon: expected an asset name, found number"}},
      {"card kinds without icons",
       With(kSmallContent, "items/Rage Card.json",
            R"({"archetypeId": 7, "behaviours": [{"type": "ItemCardData", "iconType": "Full"}]})"),
       {rage + "uiIcon: missing required field", rage + "behaviours[0].cardIcon: missing required field"}},
      {"negative drop chance",
       With(kSmallContent, "items/Rage Card.json",
            RageCard("7", R"(, "behaviours": [{"type": "ItemDropChance", "dropChance": -0.5}])")),
       {rage + "behaviours[0].dropChance: must not be negative"}},
      {"kind the database does not list",
       With(kSmallContent, "items/Tornado Card.json", R"({"uiIcon": "Rage Icon", "archetypeId": 8})"),
       {"content/items/Tornado Card.json: the items database \"Items Database\" does not list this item "
        "kind, "
        "so no query finds it and saves cannot keep it"}},
      {"no database",
       Without(kSmallContent, "item_databases/Items Database.json"),
       {"content/item_databases: no items database named \"Items Database\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder of its own, so that a file one case adds, such as Tornado Card.json,
    // does not turn up in the content of the next.
    const test::TempDir temp;
    EXPECT_EQ(test::ItemContentProblems(test::MakeContent(temp.Path(), c.files)), c.expected);
  }
}

TEST(ItemContentValidation, ReadsEveryFieldOfAKind) {
  const test::TempDir temp;
  // The list icon and the card icon name different sprites, so that mixing up the two fields would
  // show.
  const Files files = With(kSmallContent, "items/Rage Card.json", R"({
      "uiIcon": "Rage Icon", "parentArchetypes": ["Skills"], "archetypeId": 7, "stackType": "STACKABLE",
      "behaviours": [
        {"type": "ItemCardData", "iconType": "Half", "cardIcon": "Rage Card Icon", "cardColor": "#FF000080"},
        {"type": "ItemSkillContainer", "skillAsset": "Rage"},
        {"type": "ItemDropChance", "dropChance": 0.25}]})");
  const assets::ContentDatabase content(test::ItemRegistry(), test::MakeContent(temp.Path(), files));
  const auto& rage = content.Get<InventoryItemArchetype>("Rage Card");
  const auto& skills = content.Get<InventoryItemArchetype>("Skills");
  EXPECT_EQ(rage.Id(), 7);
  // Compares addresses: the reference must lead to the very sprite the content database holds, not
  // to an equal one.
  EXPECT_EQ(rage.UiIcon().Get(), &content.Get<SpriteAsset>("Rage Icon"));
  EXPECT_EQ(rage.UiIcon().Name(), "Rage Icon");
  EXPECT_EQ(rage.StackingType(), InventoryItemArchetype::StackType::STACKABLE);
  EXPECT_FALSE(rage.IsAbstract());
  EXPECT_TRUE(skills.IsAbstract());
  // Skills.json names no stackType, so this pins the default.
  EXPECT_EQ(skills.StackingType(), InventoryItemArchetype::StackType::SINGLE);
  EXPECT_TRUE(rage.IsChildOf(skills));
  const ItemCardData* card = rage.FindBehaviour<ItemCardData>();
  // The lookup gives a pointer that is null when the kind has no such behaviour, so the test has
  // to stop here before it reads through it.
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->IconType(), IconType::Half);
  EXPECT_EQ(card->CardIcon().Get(), &content.Get<SpriteAsset>("Rage Card Icon"));
  ASSERT_NE(card->CardIcon()->sprite, nullptr) << "the icon is drawn when the content loads";
  EXPECT_EQ(card->CardColor().r, 1.f);
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502, which has no
  // exact float and needs a tolerance. Red is 0xFF, exactly 1.
  EXPECT_NEAR(card->CardColor().a, 128.f / 255.f, 1e-6);
  EXPECT_EQ(rage.FindBehaviour<ItemSkillContainer>()->SkillAsset(), "Rage");
  // 0.25 is exact in binary, so plain equality is enough here.
  EXPECT_EQ(rage.FindBehaviour<ItemDropChance>()->DropChance(), 0.25f);
  const auto& database = content.Get<ItemsDatabase>(ItemsDatabase::kResourceName);
  EXPECT_EQ(database.FindById(7), &rage);
}

TEST(GameItemContent, ValidatesAndHasACardForEverySkill) {
  const test::TempDir temp;
  const std::filesystem::path dir = test::CopyGameItemContent(temp.Path());
  // Stops the test on any problem, since the checks below load this content and rely on it being
  // valid.
  ASSERT_EQ(test::ItemContentProblems(dir), std::vector<std::string>{});
  const assets::ContentDatabase content(test::ItemRegistry(), dir);
  const auto& database = content.Get<ItemsDatabase>(ItemsDatabase::kResourceName);
  const auto& skills = content.Get<InventoryItemArchetype>("Skill Cards");
  const auto& perks = content.Get<InventoryItemArchetype>("Perks");
  EXPECT_TRUE(skills.IsAbstract());
  EXPECT_TRUE(perks.IsAbstract());

  std::set<std::string> skillsWithCards;
  for (const InventoryItemArchetype* card : database.GetArchetypes(skills, true, false)) {
    EXPECT_EQ(card->StackingType(), InventoryItemArchetype::StackType::STACKABLE);
    EXPECT_NE(card->FindBehaviour<ItemCardData>(), nullptr);
    ASSERT_NE(card->FindBehaviour<ItemSkillContainer>(), nullptr);
    // insert reports false in second when the skill is already in the set, so two cards for one
    // skill fail here.
    EXPECT_TRUE(skillsWithCards.insert(card->FindBehaviour<ItemSkillContainer>()->SkillAsset()).second);
  }
  const std::set<std::string> known(KnownSkillNames().begin(), KnownSkillNames().end());
  // Set equality works both ways: it fails for a known skill without a card and for a card whose
  // skill is not known.
  EXPECT_EQ(skillsWithCards, known);

  const std::vector<const InventoryItemArchetype*> perkKinds = database.GetArchetypes(perks, true, false);
  // With no perks the loop below would run zero times and pass without checking anything.
  EXPECT_FALSE(perkKinds.empty());
  for (const InventoryItemArchetype* perk : perkKinds) {
    EXPECT_NE(perk->FindBehaviour<ItemCardData>(), nullptr);
    EXPECT_FALSE(perk->IsChildOf(skills));
  }
  // Every kind in the folder is in the database, and every card kind has pictures of its own.
  std::set<const SpriteAsset*> icons;
  for (const InventoryItemArchetype* kind : content.GetAll<InventoryItemArchetype>()) {
    // Comparing the address as well as finding the id means a kind fails both when the database
    // does not list it and when its id leads to another kind.
    EXPECT_EQ(database.FindById(kind->Id()), kind);
    // Abstract kinds only group others and need no pictures.
    if (kind->IsAbstract()) continue;
    SCOPED_TRACE(kind->UiIcon().Name());
    const ItemCardData* card = kind->FindBehaviour<ItemCardData>();
    // Both references are followed right after this, so a missing one must end the test rather
    // than be read through.
    ASSERT_TRUE(kind->UiIcon() && card && card->CardIcon());
    EXPECT_NE(kind->UiIcon()->sprite, nullptr);
    EXPECT_NE(card->CardIcon()->sprite, nullptr);
    // List icons and card icons go into one set, so a sprite fails whether two kinds share it or
    // one kind uses it for both pictures.
    EXPECT_TRUE(icons.insert(kind->UiIcon().Get()).second);
    EXPECT_TRUE(icons.insert(card->CardIcon().Get()).second);
  }
}

}  // namespace
}  // namespace fl

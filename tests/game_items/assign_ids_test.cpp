/*
 * Runs the id assignment on small content folders in a temporary directory and judges it by its
 * exit code, its two output streams and the files it leaves on disk. A good run returns 0, gives
 * new ids to the kinds whose id is invalid and ends with a summary line. A run that cannot read a
 * kind or find the items folder returns 2 and explains itself on the error stream. Files are
 * compared as text, so a change in formatting counts as a failure too.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "content_fixtures.hpp"
#include "engine/storage/json.hpp"
#include "game/items/assign_ids.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Skills already has the valid id 7, while -1 and -5 are both invalid, so a run over this set has
// two ids to hand out. One of the two new kinds lies in a subfolder, which the search has to
// enter.
const std::map<std::string, std::string> kKinds = {
    {"sprites/New Icon.json", R"({"image": {"kind": "solid", "width": 2, "height": 2, "color": "#FFFFFF"}})"},
    {"items/Skills.json", "{\"isAbstract\": true, \"archetypeId\": 7}"},
    {"items/cards/New Card.json",
     "{\"uiIcon\": \"New Icon\", \"parentArchetypes\": [\"Skills\"], \"archetypeId\": -1, \"stackType\": "
     "\"STACKABLE\"}"},
    {"items/Other New Card.json", "{\"uiIcon\": \"New Icon\", \"archetypeId\": -5}"},
    {"item_databases/Items Database.json", R"({"archetypes": ["Skills", "New Card", "Other New Card"]})"},
};

std::int64_t IdOf(const std::filesystem::path& file) {
  return json::Parse(test::ReadFile(file))["archetypeId"].get<std::int64_t>();
}

TEST(AssignIds, GivesNewKindsUniqueValidIdsAndLeavesTheRestAlone) {
  const test::TempDir temp;
  const std::filesystem::path dir = test::MakeContent(temp.Path(), kKinds);
  const std::string untouched = test::ReadFile(dir / "items/Skills.json");
  std::ostringstream out, err;
  ASSERT_EQ(RunAssignIds(dir, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");

  EXPECT_EQ(test::ReadFile(dir / "items/Skills.json"), untouched);
  // Starts with the id Skills holds, so the insert below fails for a clash with an existing kind
  // as well as for one between the new kinds.
  std::set<std::int64_t> ids = {7};
  for (const char* file : {"items/cards/New Card.json", "items/Other New Card.json"}) {
    const std::int64_t id = IdOf(dir / file);
    EXPECT_TRUE(InventoryItemArchetype::IsValidId(id)) << file << ": " << id;
    EXPECT_TRUE(ids.insert(id).second) << file << " repeats id " << id;
    EXPECT_NE(out.str().find("content/" + std::string(file) + ": archetypeId "), std::string::npos)
        << out.str();
  }
  // Members keep their order and values.
  const json::Value card = json::Parse(test::ReadFile(dir / "items/cards/New Card.json"));
  std::vector<std::string> members;
  for (const auto& member : card.items()) members.push_back(member.key());
  EXPECT_EQ(members, (std::vector<std::string>{"uiIcon", "parentArchetypes", "archetypeId", "stackType"}));
  EXPECT_EQ(card["stackType"], "STACKABLE");
  // Cuts the output at the last "forgeline", which leaves the summary that follows the lines for
  // the single files.
  EXPECT_EQ(out.str().substr(out.str().rfind("forgeline")), "forgeline content assign-ids: 2 new ids\n");
  // The result validates.
  EXPECT_EQ(test::ItemContentProblems(dir), std::vector<std::string>{});

  // A second run finds nothing to do.
  const std::string cardText = test::ReadFile(dir / "items/cards/New Card.json");
  // A fresh stream lets the comparison cover the whole output, so a line about a single file would
  // show up.
  std::ostringstream again;
  EXPECT_EQ(RunAssignIds(dir, again, err), 0);
  EXPECT_EQ(again.str(), "forgeline content assign-ids: 0 new ids\n");
  EXPECT_EQ(test::ReadFile(dir / "items/cards/New Card.json"), cardText);
}

TEST(AssignIds, RewritesADesignersFileOnlyWhereTheIdChanges) {
  const test::TempDir temp;
  const std::filesystem::path dir = test::CopyGameItemContent(temp.Path());
  const std::filesystem::path rage = dir / "items/Rage Card.json";
  const std::string original = test::ReadFile(rage);
  const std::string oldId = std::to_string(IdOf(rage));
  std::string fresh = original;
  // The id is swapped in the raw text rather than by parsing and writing the JSON, which keeps the
  // layout of the file as it was.
  fresh.replace(fresh.find(oldId), oldId.size(), "-1");
  test::WriteFile(rage, fresh);

  std::ostringstream out, err;
  ASSERT_EQ(RunAssignIds(dir, out, err), 0) << err.str();
  std::string expected = fresh;
  // The new id cannot be predicted, so it is read back from the file and put in place of "-1".
  // Equality then proves that the rest of the text is untouched.
  expected.replace(expected.find("-1"), 2, std::to_string(IdOf(rage)));
  EXPECT_EQ(test::ReadFile(rage), expected);
  EXPECT_EQ(test::ItemContentProblems(dir), std::vector<std::string>{});
}

TEST(AssignIds, ChangesNothingWhenAKindCannotBeRead) {
  const test::TempDir temp;
  auto files = kKinds;
  // The text stops after a comma, so it cannot be parsed.
  files["items/Broken.json"] = "{\"archetypeId\": 12,";
  const std::filesystem::path dir = test::MakeContent(temp.Path(), files);
  // This kind has id -5 and would get a new one in a good run. Its unchanged text shows that one
  // unreadable kind holds back the writes to the others.
  const std::string before = test::ReadFile(dir / "items/Other New Card.json");
  std::ostringstream out, err;
  EXPECT_EQ(RunAssignIds(dir, out, err), 2);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(err.str().rfind("content/items/Broken.json: ", 0), 0u) << err.str();
  EXPECT_NE(err.str().find("nothing was changed"), std::string::npos);
  EXPECT_EQ(test::ReadFile(dir / "items/Other New Card.json"), before);
}

TEST(AssignIds, ReportsAMissingItemsFolder) {
  const test::TempDir temp;
  std::ostringstream out, err;
  EXPECT_EQ(RunAssignIds(temp.Path() / "nowhere", out, err), 2);
  EXPECT_EQ(err.str().rfind("forgeline content assign-ids: no folder ", 0), 0u) << err.str();
}

}  // namespace
}  // namespace fl

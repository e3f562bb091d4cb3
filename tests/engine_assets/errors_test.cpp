/*
 * Feeds the loader a tree of deliberately broken JSON files and checks the problem lines that come
 * back. One table holds each file's path, text and expected problems; the fixture writes the whole
 * table to a temporary folder, which the tests then load. The table is input and expectation at
 * once, so a new row changes what several tests see. Separate tests cover a missing folder, the
 * validation tool's streams and return codes, and an exception thrown while an asset is read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/content_database.hpp"
#include "engine/assets/validate_content.hpp"
#include "tests/engine_assets/test_content.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

using assets::ContentRegistry;

// One file to write and the problems it should cause. An empty list still demands something: the
// file must add no line, because the first test fails on whatever is left unmatched.
struct BrokenFile {
  const char* path;  // under content/
  const char* text;
  std::vector<std::string> problems;  // expected lines, "content/<path>: " left out
};

// Every kind of problem at once; the loader must report all of them in one run.
const std::vector<BrokenFile> kBrokenContent = {
    {"items/Wood.json", R"({"id": 1, "title": "Wood"})", {}},
    {"items/Broken.json", R"({"id": 1,)", {"invalid JSON: "}},
    {"items/List.json", "[1, 2]", {"expected a JSON object, found an array of 2"}},
    {"items/Iron.json",
     R"({"id": "three", "title": "Iron", "upgradesTo": "Gold"})",
     {"id: expected an integer, found string", "upgradesTo: no asset named \"Gold\""}},
    {"items/Copper.json",
     R"({"id": 2.5, "title": 5, "colour": "#fff"})",
     {"id: expected an integer, found 2.5", "title: expected a string, found number",
      "colour: unknown field"}},
    {"recipes/Bad.json",
     R"({"first": "Wood", "second": "Sword", "result": "Wood", "counts": [1, "x"]})",
     {"second: asset \"Sword\" is of kind \"templates\", expected kind \"items\"",
      "counts[1]: expected an integer, found string"}},
    {"recipes/Wood.json", "{}", {"duplicate asset name \"Wood\" (also content/items/Wood.json)"}},
    {"monsters/Orc.json", "{}", {"unknown asset kind folder \"monsters\""}},
    {"Stray.json", "{}", {"an asset belongs in a kind folder (content/<kind>/<Name>.json)"}},
    {"templates/Sword.json",
     R"({"components": [{"type": "Weapon", "damage": "high"}, {"type": "Laser"},
                        {"type": "Weapon", "damage": 3, "tip": "Blade/Nope", "grip": "Blade:Weapon", "reach": 1}],
         "children": [{"layer": 40, "transform": {"position": [1, 2]}}, {"name": "Blade"}]})",
     {"components[0].damage: expected an integer, found string",
      "components[1].type: unknown component type \"Laser\"", "children[0].name: missing required field",
      "children[0].layer: layer 40 is outside 0..31",
      "children[0].transform.position: expected an array of 3 numbers, found an array of 2",
      "components[2].reach: unknown field", "components[2].tip: no object at \"Blade/Nope\" in this tree",
      "components[2].grip: object \"Blade\" has no fitting component for \"Blade:Weapon\""}},
    {"templates/Rack.json", R"({"children": [{"template": "Sword"}]})", {}},
    {"templates/Shield.json",
     R"({"components": [{"type": "Wielder", "weapon": ".:Collider", "hand": "Grip:Collider"}],
         "children": [{"template": "Missing"}]})",
     {"children[0].template: no asset named \"Missing\"",
      "components[0].weapon: object \".\" has no fitting component for \".:Collider\"",
      "components[0].hand: \"Grip:Collider\" names a component, but this field takes an object"}},
    {"templates/Loop.json",
     R"({"children": [{"name": "Again", "template": "Loop"}]})",
     {"the template nests itself"}},
    {"scenes/Level.json",
     R"({"objects": [{"name": "A", "components": [{"type": "Wielder"}]}], "music": 1})",
     {"music: unknown field", "objects[0].components[0].weapon: missing required field"}},
};

// Creates the parent folders first, because an ofstream does not create them and would fail to
// open without a word. The stream is a temporary, so it is closed before the function returns and
// a load that follows sees the full text.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

class Errors : public ::testing::Test {
 protected:
  Errors() { test::RegisterTestContent(registry_); }

  // Rows share one tree and so affect each other: recipes/Wood.json is a duplicate only because
  // items/Wood.json is there too, and templates/Rack.json nests the broken Sword without getting a
  // line of its own.
  std::filesystem::path BrokenContent() {
    const std::filesystem::path content = dir_.Path() / "content";
    for (const BrokenFile& file : kBrokenContent) WriteFile(content / file.path, file.text);
    return content;
  }

  ContentRegistry registry_;
  test::TempDir dir_;
};

// An empty result is recorded as a failure here, so a caller that only sorts or compares the lines
// cannot pass on content that loaded. ADD_FAILURE does not end the test; the caller still gets the
// empty list.
std::vector<std::string> ProblemLines(const ContentRegistry& registry, const std::filesystem::path& content) {
  std::vector<std::string> lines = test::LoadProblemLines(registry, content);
  if (lines.empty()) ADD_FAILURE() << "the content loaded";
  return lines;
}

// Matches in both directions: each expected line must be found, and since found lines are removed,
// whatever remains at the end was not expected.
TEST_F(Errors, EveryProblemIsReportedInOneRunWithFileAndFieldPath) {
  std::vector<std::string> lines = ProblemLines(registry_, BrokenContent());
  for (const BrokenFile& file : kBrokenContent) {
    for (const std::string& expected : file.problems) {
      const std::string line = "content/" + std::string(file.path) + ": " + expected;
      // Only the first line.size() characters count. The row for items/Broken.json needs this: it
      // expects "invalid JSON: " and leaves the parser's own words after it open.
      const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& each) {
        return each.compare(0, line.size(), line) == 0;
      });
      if (found == lines.end()) {
        ADD_FAILURE() << "missing: " << line;
      } else {
        // Removing the line lets it satisfy one expectation only, so a problem reported twice
        // leaves a copy behind for the final check. The iterator is invalid afterwards, and the
        // next search starts again from begin().
        lines.erase(found);
      }
    }
  }
  EXPECT_TRUE(lines.empty()) << "unexpected: " << ::testing::PrintToString(lines);
}

TEST_F(Errors, ProblemsAreGroupedByFileInPathOrder) {
  const std::vector<std::string> lines = ProblemLines(registry_, BrokenContent());
  // Compares only the text before the first ": ", which is the file path, so the order of problems
  // within one file stays free. Equal neighbours are accepted, and sorted paths also mean that the
  // lines of one file stand together.
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return a.substr(0, a.find(": ")) < b.substr(0, b.find(": "));
  }));
}

TEST_F(Errors, MissingFolderIsAProblemToo) {
  const std::vector<std::string> lines = ProblemLines(registry_, dir_.Path() / "content");
  // Asserted, because the next line indexes lines[0] and must not run on an empty list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("does not exist"), std::string::npos) << lines[0];
}

// Good content returns 0 and prints a count to the first stream; broken content returns 2 and
// prints to the second stream only.
TEST_F(Errors, ValidateToolPrintsTheCountOrEveryProblem) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(assets::RunValidateContent(registry_, test::SampleContent(), out, err), 0);
  EXPECT_EQ(out.str(), "content OK: 6 assets\n");
  EXPECT_EQ(err.str(), "");

  std::ostringstream brokenOut;
  std::ostringstream brokenErr;
  const std::filesystem::path content = BrokenContent();
  EXPECT_EQ(assets::RunValidateContent(registry_, content, brokenOut, brokenErr), 2);
  EXPECT_EQ(brokenOut.str(), "");
  std::string expected;
  // The expectation comes from a second load of the same folder, not from the table, so this
  // checks that the tool prints the loader's lines unchanged and in the same order, with a newline
  // after each, the last included.
  for (const std::string& line : ProblemLines(registry_, content)) expected += line + "\n";
  EXPECT_EQ(brokenErr.str(), expected);
}

TEST_F(Errors, ReaderExceptionsBecomeProblemsOfTheirFile) {
  // A registry apart from the fixture's, whose "items" reader throws whatever the file holds. The
  // expected line has the exception's text after "reading failed: " and names the file but no
  // field.
  ContentRegistry throwing;
  throwing.RegisterAssetKind<test::Item>(
      "items", [](test::Item&, assets::FieldReader&) { throw std::runtime_error("no such item table"); });
  WriteFile(dir_.Path() / "content/items/Wood.json", "{}");
  EXPECT_EQ(ProblemLines(throwing, dir_.Path() / "content"),
            (std::vector<std::string>{"content/items/Wood.json: reading failed: no such item table"}));
}

}  // namespace
}  // namespace fl

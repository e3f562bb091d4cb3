#include "engine/storage/prefs_command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/memory_preference_store.hpp"
#include "tests/engine_storage/storage_printers.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

struct CommandCase {
  std::string name;
  std::vector<std::string> args;
  int expectedCode;
  std::string expectedOut;
  std::string expectedErrPart;                   // "" means err stays empty
  std::vector<PreferenceEntry> expectedEntries;  // the whole store afterwards
};
void PrintTo(const CommandCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "args", c.args, "expectedCode", c.expectedCode, "expectedOut",
                    c.expectedOut, "expectedErrPart", c.expectedErrPart, "expectedEntries",
                    c.expectedEntries);
}

// Every case starts from this store.
void Seed(PreferenceStore& store) {
  store.SetInt("CurrentLv", 4);
  store.SetFloat("FatalityChance", 0.3f);
  store.SetString("INVENTORY", "{\"Data\":[]}");
}

const std::vector<PreferenceEntry> kSeeded = {
    {"CurrentLv", PreferenceType::Int, "4"},
    {"FatalityChance", PreferenceType::Float, "0.3"},
    {"INVENTORY", PreferenceType::String, "{\"Data\":[]}"},
};

std::vector<PreferenceEntry> SeededWith(const PreferenceEntry& changed) {
  std::vector<PreferenceEntry> entries = kSeeded;
  for (PreferenceEntry& entry : entries) {
    if (entry.key == changed.key) {
      entry = changed;
      return entries;
    }
  }
  entries.push_back(changed);
  std::sort(entries.begin(), entries.end(),
            [](const PreferenceEntry& a, const PreferenceEntry& b) { return a.key < b.key; });
  return entries;
}

class PrefsCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(PrefsCommandTest, RunsOnTheStore) {
  const CommandCase& c = GetParam();
  MemoryPreferenceStore store;
  Seed(store);
  std::ostringstream out;
  std::ostringstream err;

  EXPECT_EQ(RunPrefsCommand(c.args, store, out, err), c.expectedCode);
  EXPECT_EQ(out.str(), c.expectedOut);
  if (c.expectedErrPart.empty()) {
    EXPECT_EQ(err.str(), "");
  } else {
    EXPECT_NE(err.str().find(c.expectedErrPart), std::string::npos) << err.str();
  }
  EXPECT_EQ(store.List(), c.expectedEntries);
}

const char* const kUsageStart = "usage: prefs list";

INSTANTIATE_TEST_SUITE_P(
    Commands, PrefsCommandTest,
    testing::Values(
        CommandCase{"List",
                    {"list"},
                    0,
                    "CurrentLv\tint\t4\nFatalityChance\tfloat\t0.3\nINVENTORY\tstring\t{\"Data\":[]}\n",
                    "",
                    kSeeded},
        CommandCase{"GetInt", {"get", "CurrentLv"}, 0, "4\n", "", kSeeded},
        CommandCase{"GetFloat", {"get", "FatalityChance"}, 0, "0.3\n", "", kSeeded},
        CommandCase{"GetString", {"get", "INVENTORY"}, 0, "{\"Data\":[]}\n", "", kSeeded},
        CommandCase{"GetMissing", {"get", "MoneyAmount"}, 1, "", "no key \"MoneyAmount\"", kSeeded},
        CommandCase{"SetInfersInt",
                    {"set", "MoneyAmount", "-250"},
                    0,
                    "",
                    "",
                    SeededWith({"MoneyAmount", PreferenceType::Int, "-250"})},
        CommandCase{"SetInfersFloat",
                    {"set", "progress_Wood", "0.75"},
                    0,
                    "",
                    "",
                    SeededWith({"progress_Wood", PreferenceType::Float, "0.75"})},
        CommandCase{"SetInfersFloatFromExponent",
                    {"set", "progress_Wood", "1e3"},
                    0,
                    "",
                    "",
                    SeededWith({"progress_Wood", PreferenceType::Float, "1000"})},
        CommandCase{"SetInfersString",
                    {"set", "Name", "hello world"},
                    0,
                    "",
                    "",
                    SeededWith({"Name", PreferenceType::String, "hello world"})},
        CommandCase{"SetNanIsAString",
                    {"set", "Name", "nan"},
                    0,
                    "",
                    "",
                    SeededWith({"Name", PreferenceType::String, "nan"})},
        CommandCase{"SetOverwritesWithNewType",
                    {"set", "CurrentLv", "five"},
                    0,
                    "",
                    "",
                    SeededWith({"CurrentLv", PreferenceType::String, "five"})},
        CommandCase{"SetForcedString",
                    {"set", "CurrentLv", "5", "--string"},
                    0,
                    "",
                    "",
                    SeededWith({"CurrentLv", PreferenceType::String, "5"})},
        CommandCase{"SetForcedFloat",
                    {"set", "CurrentLv", "5", "--float"},
                    0,
                    "",
                    "",
                    SeededWith({"CurrentLv", PreferenceType::Float, "5"})},
        CommandCase{"SetForcedInt",
                    {"set", "CurrentLv", "2147483647", "--int"},
                    0,
                    "",
                    "",
                    SeededWith({"CurrentLv", PreferenceType::Int, "2147483647"})},
        CommandCase{"SetForcedIntRejectsText",
                    {"set", "CurrentLv", "5.5", "--int"},
                    2,
                    "",
                    "\"5.5\" is not a 32-bit integer",
                    kSeeded},
        CommandCase{"SetForcedFloatRejectsText",
                    {"set", "CurrentLv", "abc", "--float"},
                    2,
                    "",
                    "\"abc\" is not a finite number",
                    kSeeded},
        CommandCase{"SetIntegerOutOfRange",
                    {"set", "MoneyAmount", "2147483648"},
                    2,
                    "",
                    "outside the 32-bit integer range",
                    kSeeded},
        CommandCase{
            "SetUnknownFlag", {"set", "CurrentLv", "5", "--long"}, 2, "", "unknown type flag", kSeeded},
        CommandCase{"SetMissingValue", {"set", "CurrentLv"}, 2, "", kUsageStart, kSeeded},
        CommandCase{"Delete", {"delete", "CurrentLv"}, 0, "", "", {kSeeded[1], kSeeded[2]}},
        CommandCase{"DeleteMissing", {"delete", "MoneyAmount"}, 1, "", "no key \"MoneyAmount\"", kSeeded},
        CommandCase{"Reset", {"reset"}, 0, "All preferences deleted.\n", "", {}},
        CommandCase{"NoCommand", {}, 2, "", kUsageStart, kSeeded},
        CommandCase{"UnknownCommand", {"drop"}, 2, "", "unknown command \"drop\"", kSeeded},
        CommandCase{"ListWithArgument", {"list", "extra"}, 2, "", kUsageStart, kSeeded},
        CommandCase{"GetWithoutKey", {"get"}, 2, "", kUsageStart, kSeeded},
        CommandCase{"ResetWithArgument", {"reset", "now"}, 2, "", kUsageStart, kSeeded}),
    test::ByName{});

TEST(PrefsCommand, ListKeepsEachKeyOnOneLine) {
  MemoryPreferenceStore store;
  store.SetString("multi\tline", "first\nsecond\r");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"list"}, store, out, err), 0);
  EXPECT_EQ(out.str(), "multi\\tline\tstring\tfirst\\nsecond\\r\n");
}

TEST(PrefsCommand, WorksOnTheStoreFileInTheDataDirectory) {
  test::TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"set", "CurrentLv", "9"}, dir.Path(), out, err), 0);
  EXPECT_EQ(RunPrefsCommand({"get", "CurrentLv"}, dir.Path(), out, err), 0);
  EXPECT_EQ(out.str(), "9\n");
  EXPECT_EQ(err.str(), "");
}

TEST(PrefsCommand, BadUsageLeavesTheDataDirectoryUntouched) {
  test::TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"frobnicate"}, dir.Path() / "data", out, err), 2);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data"));
}

TEST(PrefsCommand, AStoreThatCannotOpenIsReported) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.Path() / "prefs.sqlite3");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"list"}, dir.Path(), out, err), 1);
  EXPECT_NE(err.str().find("prefs: preference store"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace fl

/*
 * Checks the prefs command by its exit code, its output, its error text and the entries left in
 * the store. The table cases all start from the same three seeded keys in a memory store, and
 * KeyTypes stands for what the game knows. Separate tests look at the notes that list adds and at
 * the overload that takes a data directory and opens the store file itself. In these tests 0 means
 * success, 1 a missing key or a store that fails, and 2 bad usage or a refused value.
 */
#include "engine/storage/prefs_command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/memory_preference_store.hpp"
#include "tests/engine_storage/storage_printers.hpp"
#include "tests/support/faulty_disk.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

struct CommandCase {
  std::string name;
  std::vector<std::string> args;
  int expectedCode;
  // Compared in full, so an extra line or a missing newline fails the case, whereas the error text
  // is only searched for a part.
  std::string expectedOut;
  std::string expectedErrPart;                   // "" means err stays empty
  std::vector<PreferenceEntry> expectedEntries;  // the whole store afterwards
};
void PrintTo(const CommandCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "args", c.args, "expectedCode", c.expectedCode, "expectedOut",
                    c.expectedOut, "expectedErrPart", c.expectedErrPart, "expectedEntries",
                    c.expectedEntries);
}

// The keys a game would know, for these cases: some exactly, some by pattern.
const PreferenceKeyTypes& KeyTypes() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for every caller.
  static const PreferenceKeyTypes types = PreferenceKeyTypes()
                                              .AddKey("CurrentLv", PreferenceType::Int)
                                              .AddKey("MoneyAmount", PreferenceType::Int)
                                              .AddKey("FatalityChance", PreferenceType::Float)
                                              .AddKey("ENEMIES_HEALTH_FACTOR", PreferenceType::Float)
                                              .AddKey("INVENTORY", PreferenceType::String)
                                              .AddPrefix("INVENTORY_BACKUP_", PreferenceType::String)
                                              .AddPrefix("progress_", PreferenceType::Float);
  return types;
}

// Every case starts from this store.
void Seed(PreferenceStore& store) {
  store.SetInt("CurrentLv", 4);
  // 0.3 has no exact binary form, yet it must be shown as "0.3", the shortest text that reads back
  // to the same float.
  store.SetFloat("FatalityChance", 0.3f);
  store.SetString("INVENTORY", "{\"Data\":[]}");
}

// What List returns right after Seed, sorted by key. It must change together with Seed, and the
// Delete case picks its entries by index, so the order matters there too.
const std::vector<PreferenceEntry> kSeeded = {
    {"CurrentLv", PreferenceType::Int, "4"},
    {"FatalityChance", PreferenceType::Float, "0.3"},
    {"INVENTORY", PreferenceType::String, "{\"Data\":[]}"},
};

// Gives the entries expected after one set on the seeded store. A key already present is replaced
// in place; a new one is added and sorted in, as List would show it. ENEMIES_HEALTH_FACTOR, for
// example, lands between CurrentLv and FatalityChance, and progress_Wood comes last because
// lowercase letters sort after uppercase ones.
std::vector<PreferenceEntry> SeededWith(const PreferenceEntry& changed) {
  std::vector<PreferenceEntry> entries = kSeeded;
  for (PreferenceEntry& entry : entries) {
    if (entry.key == changed.key) {
      entry = changed;
      // The key is unchanged, so the order still holds and no sort is needed.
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
  // Each case gets its own freshly seeded store, so no case depends on what another one wrote.
  Seed(store);
  std::ostringstream out;
  std::ostringstream err;

  EXPECT_EQ(RunPrefsCommand(c.args, store, KeyTypes(), out, err), c.expectedCode);
  EXPECT_EQ(out.str(), c.expectedOut);
  // The empty case needs its own check, because searching for "" succeeds in any text and would
  // let unexpected errors through.
  if (c.expectedErrPart.empty()) {
    EXPECT_EQ(err.str(), "");
  } else {
    EXPECT_NE(err.str().find(c.expectedErrPart), std::string::npos) << err.str();
  }
  // Checked after failures as well: a refused command must leave the seeded entries exactly as
  // they were.
  EXPECT_EQ(store.List(), c.expectedEntries);
}

// Only the beginning of the usage text, so the rest of it can change without touching the cases.
const char* const kUsageStart = "usage: prefs list";

// In the set cases a known key takes its type from KeyTypes: "2" for ENEMIES_HEALTH_FACTOR is
// stored as a float, "42" for INVENTORY stays text, and a flag naming another type is refused. An
// unknown key takes the type of its flag, or else one guessed from the value, with a note on err
// although the code is 0. So "12" becomes an int and "nan" a string, but 2147483648 is refused and
// not stored as another type.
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
        CommandCase{"SetKnownInt",
                    {"set", "MoneyAmount", "-250"},
                    0,
                    "",
                    "",
                    SeededWith({"MoneyAmount", PreferenceType::Int, "-250"})},
        CommandCase{"SetWholeNumberOfAFloatKeyStoresAFloat",
                    {"set", "ENEMIES_HEALTH_FACTOR", "2"},
                    0,
                    "",
                    "",
                    SeededWith({"ENEMIES_HEALTH_FACTOR", PreferenceType::Float, "2"})},
        CommandCase{"SetFloatKeyByPattern",
                    {"set", "progress_Wood", "0.75"},
                    0,
                    "",
                    "",
                    SeededWith({"progress_Wood", PreferenceType::Float, "0.75"})},
        CommandCase{"SetFloatKeyFromExponent",
                    {"set", "progress_Wood", "1e3"},
                    0,
                    "",
                    "",
                    SeededWith({"progress_Wood", PreferenceType::Float, "1000"})},
        CommandCase{"SetNumberTextOfAStringKeyStaysText",
                    {"set", "INVENTORY", "42"},
                    0,
                    "",
                    "",
                    SeededWith({"INVENTORY", PreferenceType::String, "42"})},
        CommandCase{"SetKnownIntRefusesText",
                    {"set", "CurrentLv", "abc"},
                    2,
                    "",
                    "\"abc\" is not a 32-bit integer; the game reads CurrentLv as an int",
                    kSeeded},
        CommandCase{"SetKnownIntRefusesAFraction",
                    {"set", "CurrentLv", "5.5", "--int"},
                    2,
                    "",
                    "\"5.5\" is not a 32-bit integer",
                    kSeeded},
        CommandCase{"SetKnownFloatRefusesText",
                    {"set", "FatalityChance", "high"},
                    2,
                    "",
                    "\"high\" is not a finite number; the game reads FatalityChance as a float",
                    kSeeded},
        CommandCase{"SetKnownIntRefusesAStringFlag",
                    {"set", "CurrentLv", "5", "--string"},
                    2,
                    "",
                    "the game reads CurrentLv as an int, so it would ignore a string",
                    kSeeded},
        CommandCase{"SetKnownIntRefusesAFloatFlag",
                    {"set", "CurrentLv", "5", "--float"},
                    2,
                    "",
                    "the game reads CurrentLv as an int, so it would ignore a float",
                    kSeeded},
        CommandCase{"SetKnownIntWithItsOwnFlag",
                    {"set", "CurrentLv", "2147483647", "--int"},
                    0,
                    "",
                    "",
                    SeededWith({"CurrentLv", PreferenceType::Int, "2147483647"})},
        CommandCase{"SetUnknownKeyGuessesAString",
                    {"set", "Name", "hello world"},
                    0,
                    "",
                    "\"Name\" is not a key the game knows; stored as a string (guessed from the value)",
                    SeededWith({"Name", PreferenceType::String, "hello world"})},
        CommandCase{"SetUnknownKeyGuessesAnInt",
                    {"set", "Score", "12"},
                    0,
                    "",
                    "\"Score\" is not a key the game knows; stored as an int (guessed from the value)",
                    SeededWith({"Score", PreferenceType::Int, "12"})},
        CommandCase{"SetUnknownKeyNanIsAString",
                    {"set", "Name", "nan"},
                    0,
                    "",
                    "stored as a string (guessed from the value)",
                    SeededWith({"Name", PreferenceType::String, "nan"})},
        CommandCase{"SetUnknownKeyTakesTheFlag",
                    {"set", "Speed", "5", "--float"},
                    0,
                    "",
                    "\"Speed\" is not a key the game knows; stored as a float\n",
                    SeededWith({"Speed", PreferenceType::Float, "5"})},
        CommandCase{"SetUnknownKeyFlagRejectsText",
                    {"set", "Speed", "abc", "--float"},
                    2,
                    "",
                    "\"abc\" is not a finite number",
                    kSeeded},
        CommandCase{"SetIntegerOutOfRange",
                    {"set", "Score", "2147483648"},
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
  // Raw tabs and line breaks inside a key or value would look like the separators between columns
  // and entries.
  store.SetString("multi\tline", "first\nsecond\r");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"list"}, store, KeyTypes(), out, err), 0);
  // In this literal "\\t" is the backslash and letter printed for a tab in the key, while a plain
  // "\t" is a real column separator. The key matches nothing in KeyTypes, so a note follows as a
  // fourth column.
  EXPECT_EQ(out.str(), "multi\\tline\tstring\tfirst\\nsecond\\r\t(not a key the game knows)\n");
}

TEST(PrefsCommand, ListSaysWhereTheGameDoesNotReadTheStoredValue) {
  MemoryPreferenceStore store;
  store.SetInt("CurrentLv", 3);
  // Stored as an int although the key is known as a float. Even a whole number counts as a
  // mismatch, since the stores do not convert between types when reading.
  store.SetInt("ENEMIES_HEALTH_FACTOR", 2);
  // This key is known only through the progress_ prefix, so keys matched by pattern must get the
  // mismatch note too.
  store.SetString("progress_Fire", "half");
  store.SetFloat("Speed", 1.5f);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"list"}, store, KeyTypes(), out, err), 0);
  // The notes belong to the lines on out, and err stays empty. Only CurrentLv, stored with its
  // expected type, has no fourth column. Speed comes before progress_Fire because uppercase
  // letters sort first.
  EXPECT_EQ(out.str(),
            "CurrentLv\tint\t3\n"
            "ENEMIES_HEALTH_FACTOR\tint\t2\t(the game reads it as a float and ignores this value)\n"
            "Speed\tfloat\t1.5\t(not a key the game knows)\n"
            "progress_Fire\tstring\thalf\t(the game reads it as a float and ignores this value)\n");
  EXPECT_EQ(err.str(), "");
}

TEST(PrefsCommand, ListSaysWhatInventoryBackupsAre) {
  MemoryPreferenceStore store;
  store.SetString("INVENTORY_BACKUP_20250131T120000Z", "garbage");
  store.SetString("INVENTORY_BACKUP_20250201T120000Z", "more garbage");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunPrefsCommand({"list"}, store, KeyTypes(), out, err), 0);
  // Both keys match the INVENTORY_BACKUP_ prefix and hold strings, so their lines carry no note;
  // the explanation goes to err instead.
  EXPECT_EQ(out.str(),
            "INVENTORY_BACKUP_20250131T120000Z\tstring\tgarbage\n"
            "INVENTORY_BACKUP_20250201T120000Z\tstring\tmore garbage\n");
  const std::string notes = err.str();
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // text begins.
  EXPECT_EQ(notes.rfind("prefs: INVENTORY_BACKUP_<UTC time>: a stored inventory", 0), 0u) << notes;
  EXPECT_EQ(std::count(notes.begin(), notes.end(), '\n'), 1) << "one note, however many backups";
}

TEST(PrefsCommand, WorksOnTheStoreFileInTheDataDirectory) {
  test::TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  // The two calls share nothing but the directory, so the value read by the second must have come
  // from the file. Both write to the same streams, which also shows that the set printed nothing.
  EXPECT_EQ(RunPrefsCommand({"set", "CurrentLv", "9"}, dir.Path(), KeyTypes(), out, err), 0);
  EXPECT_EQ(RunPrefsCommand({"get", "CurrentLv"}, dir.Path(), KeyTypes(), out, err), 0);
  EXPECT_EQ(out.str(), "9\n");
  EXPECT_EQ(err.str(), "");
}

TEST(PrefsCommand, BadUsageLeavesTheDataDirectoryUntouched) {
  test::TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  // Opening a store creates its directory, so the arguments must be checked before the store is
  // opened. The path names a directory that does not exist yet, which makes an early open visible.
  EXPECT_EQ(RunPrefsCommand({"frobnicate"}, dir.Path() / "data", KeyTypes(), out, err), 2);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data"));
}

TEST(PrefsCommand, AChangeTheStoreRefusesFailsAndLeavesTheStoreAsItWas) {
  test::TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  // Stores the old value while the disk still works. It is an ASSERT because the later checks mean
  // nothing unless 4 was written.
  ASSERT_EQ(RunPrefsCommand({"set", "CurrentLv", "4"}, dir.Path(), KeyTypes(), out, err), 0);
  test::FaultyDisk disk;
  disk.Set(test::FaultyDisk::Fault::Full);
  // The arguments are valid, so this is a failure of the store and gives 1, not the 2 used for bad
  // usage.
  EXPECT_EQ(RunPrefsCommand({"set", "CurrentLv", "9"}, dir.Path(), KeyTypes(), out, err), 1);
  EXPECT_NE(err.str().find("prefs: the change was not saved (the disk is full)"), std::string::npos)
      << err.str();
  // The fault is lifted before reading back, so the get reports what the file really holds.
  disk.Set(test::FaultyDisk::Fault::None);
  EXPECT_EQ(RunPrefsCommand({"get", "CurrentLv"}, dir.Path(), KeyTypes(), out, err), 0);
  // The text covers all three calls: neither set printed anything, and the refused 9 did not
  // replace the 4.
  EXPECT_EQ(out.str(), "4\n");
}

TEST(PrefsCommand, AStoreThatCannotOpenIsReported) {
  test::TempDir dir;
  // A directory in the place of the store file cannot be opened as a database.
  std::filesystem::create_directory(dir.Path() / "prefs.sqlite3");
  std::ostringstream out;
  std::ostringstream err;
  // The failure to open must come back as code 1 and a message, not as an exception that leaves
  // the command.
  EXPECT_EQ(RunPrefsCommand({"list"}, dir.Path(), KeyTypes(), out, err), 1);
  EXPECT_NE(err.str().find("prefs: preference store"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace fl

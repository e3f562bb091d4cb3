/*
 * Holds the in-memory store and the SQLite store to one shared behaviour. The test parameter
 * supplies a function that opens a store in the fixture's temporary directory, so each test begins
 * with an empty store and reaches it only through the PreferenceStore interface. The cases cover
 * defaults, exact round trips, unusual keys, type mismatches, replacement, deletion and the order
 * of listing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/storage/memory_preference_store.hpp"
#include "engine/storage/sqlite_preference_store.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Every store must behave the same, so each case runs on each kind of store.
struct StoreKind {
  std::string name;
  std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&)> open;
};
// Only the name is printed, since a std::function has no readable form.
void PrintTo(const StoreKind& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name);
}

class PreferenceStoreTest : public testing::TestWithParam<StoreKind> {
 protected:
  PreferenceStoreTest() : store_(GetParam().open(dir_.Path())) {}

  // Declared before store_ because members are built in this order and destroyed in reverse: the
  // directory exists when the store opens and outlives it.
  test::TempDir dir_;
  std::unique_ptr<PreferenceStore> store_;
};

// At least 300000 bytes, with multi-byte characters throughout. The running number makes each
// piece different, so a lost or repeated piece changes the text.
const std::string kLongText = [] {
  std::string text;
  for (int i = 0; text.size() < 300000; ++i) text += "chunk " + std::to_string(i) + " 長い文字列 ";
  return text;
}();

TEST_P(PreferenceStoreTest, MissingKeysReadAsTheDefault) {
  EXPECT_EQ(store_->GetInt("CurrentLv"), 0);
  EXPECT_EQ(store_->GetInt("CurrentLv", -1), -1);
  EXPECT_EQ(store_->GetFloat("FatalityChance"), 0.f);
  EXPECT_EQ(store_->GetFloat("FatalityChance", 0.25f), 0.25f);
  EXPECT_EQ(store_->GetString("INVENTORY"), "");
  EXPECT_EQ(store_->GetString("INVENTORY", "fallback"), "fallback");
  EXPECT_FALSE(store_->HasKey("CurrentLv"));
}

TEST_P(PreferenceStoreTest, IntsKeepEveryThirtyTwoBitValue) {
  for (const std::int32_t value :
       {0, 1, -1, 42, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    store_->SetInt("MoneyAmount", value);
    // The default of 7 is not among the tested values, so a lost write shows up even when the
    // value is 0.
    EXPECT_EQ(store_->GetInt("MoneyAmount", 7), value);
  }
}

TEST_P(PreferenceStoreTest, FloatsKeepEveryBit) {
  for (const float value : {0.f, -0.f, 0.1f, -2.5f, 1e-38f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()}) {
    store_->SetFloat("progress_Wood", value);
    const float read = store_->GetFloat("progress_Wood", 99.f);
    // Compares bytes because == treats 0.f and -0.f as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&read, &value, sizeof value), 0) << value;
  }
}

TEST_P(PreferenceStoreTest, StringsKeepTheirBytes) {
  for (const std::string& value :
       {std::string(""), std::string("plain"), std::string("プレイヤー 玩家 플레이어"),
        std::string("emoji 🎮 and quotes \" ' \\ ; DROP TABLE prefs; --"), std::string("tab\tnew line\n"),
        kLongText}) {
    store_->SetString("INVENTORY", value);
    // For the empty string this also shows that a stored "" is not mistaken for a missing key,
    // which would give "default".
    EXPECT_EQ(store_->GetString("INVENTORY", "default"), value);
  }
}

TEST_P(PreferenceStoreTest, KeysMayBeAnyText) {
  const std::string keys[] = {"", "Skin_Available_3", "progress_火", "key with spaces",
                              "'; DELETE FROM prefs; --"};
  // All keys are written before any is read, so two keys that ended up as one would show. Values
  // start at 1 because 0 is what a missing key returns.
  for (std::size_t i = 0; i < std::size(keys); ++i) store_->SetInt(keys[i], static_cast<std::int32_t>(i) + 1);
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(store_->GetInt(keys[i]), static_cast<std::int32_t>(i) + 1) << keys[i];
  }
}

TEST_P(PreferenceStoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
  store_->SetInt("asInt", 5);
  store_->SetFloat("asFloat", 1.5f);
  // The text would parse as an int, yet neither numeric getter may convert it.
  store_->SetString("asString", "12");

  EXPECT_EQ(store_->GetFloat("asInt", -1.f), -1.f);
  EXPECT_EQ(store_->GetString("asInt", "d"), "d");
  EXPECT_EQ(store_->GetInt("asFloat", -1), -1);
  EXPECT_EQ(store_->GetString("asFloat", "d"), "d");
  EXPECT_EQ(store_->GetInt("asString", -1), -1);
  EXPECT_EQ(store_->GetFloat("asString", -1.f), -1.f);
  EXPECT_TRUE(store_->HasKey("asString"));
}

TEST_P(PreferenceStoreTest, ASetReplacesValueAndType) {
  store_->SetInt("ABVariantIndex", 1);
  store_->SetInt("ABVariantIndex", 2);
  EXPECT_EQ(store_->GetInt("ABVariantIndex"), 2);

  store_->SetString("ABVariantIndex", "two");
  EXPECT_EQ(store_->GetInt("ABVariantIndex", -1), -1);
  EXPECT_EQ(store_->GetString("ABVariantIndex"), "two");
  // A single entry must remain: the string takes the place of the int and is not stored beside it.
  EXPECT_EQ(store_->List(),
            (std::vector<PreferenceEntry>{{"ABVariantIndex", PreferenceType::String, "two"}}));
}

TEST_P(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
  store_->SetInt("HealthLv", 3);
  store_->SetInt("AttackLv", 4);
  store_->DeleteKey("HealthLv");
  // Deleting a key that does not exist must pass without an error.
  store_->DeleteKey("NeverWritten");

  EXPECT_FALSE(store_->HasKey("HealthLv"));
  EXPECT_EQ(store_->GetInt("HealthLv", -1), -1);
  EXPECT_EQ(store_->GetInt("AttackLv"), 4);
}

TEST_P(PreferenceStoreTest, DeleteAllEmptiesTheStore) {
  store_->SetInt("HealthLv", 3);
  store_->SetString("INVENTORY", "{}");
  store_->DeleteAll();

  EXPECT_TRUE(store_->List().empty());
  EXPECT_FALSE(store_->HasKey("INVENTORY"));
  // The store must stay usable after being emptied, not just look empty.
  store_->SetInt("HealthLv", 1);
  EXPECT_EQ(store_->GetInt("HealthLv"), 1);
}

TEST_P(PreferenceStoreTest, ListShowsEveryKeySortedWithItsValueAsText) {
  store_->SetString("b", "text");
  store_->SetFloat("a", 0.1f);
  store_->SetInt("c", -7);
  store_->SetInt("B", 2147483647);

  // Keys sort by byte value, so "B" (66) comes before "a" (97).
  const std::vector<PreferenceEntry> expected = {
      {"B", PreferenceType::Int, "2147483647"},
      {"a", PreferenceType::Float, "0.1"},
      {"b", PreferenceType::String, "text"},
      {"c", PreferenceType::Int, "-7"},
  };
  EXPECT_EQ(store_->List(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreTest,
    testing::Values(StoreKind{"Memory",
                              [](const std::filesystem::path&) -> std::unique_ptr<PreferenceStore> {
                                return std::make_unique<MemoryPreferenceStore>();
                              }},
                    StoreKind{"Sqlite",
                              [](const std::filesystem::path& dir) -> std::unique_ptr<PreferenceStore> {
                                return std::make_unique<SqlitePreferenceStore>(dir / "data");
                              }}),
    test::ByName{});

}  // namespace
}  // namespace fl

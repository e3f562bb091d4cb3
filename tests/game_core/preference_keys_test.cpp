/*
 * Checks, key by key, which value type the game's preference table assigns to a name, and that
 * unlisted names yield an empty optional.
 */
#include "game/core/preference_keys.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fl {
namespace {

struct KeyCase {
  std::string key;
  // An empty optional means that the lookup must not know the key.
  std::optional<PreferenceType> type;
};

class GamePreferenceKeysTest : public testing::TestWithParam<KeyCase> {};

TEST_P(GamePreferenceKeysTest, HaveTheTypeTheGameReads) {
  EXPECT_EQ(GamePreferenceKeyTypes().Find(GetParam().key), GetParam().type);
}

// Each key doubles as its test's name, so keys must be unique and consist of letters, digits and
// underscores. Name and DIFFICULTY are the two negative cases, which guard against a lookup that
// accepts everything.
INSTANTIATE_TEST_SUITE_P(
    Keys, GamePreferenceKeysTest,
    testing::Values(KeyCase{"CurrentLv", PreferenceType::Int}, KeyCase{"FATALITY_BS", PreferenceType::Int},
                    KeyCase{"ENEMIES_HEALTH_FACTOR", PreferenceType::Float},
                    KeyCase{"FatalityChance", PreferenceType::Float},
                    KeyCase{"MoneyAmount", PreferenceType::Int}, KeyCase{"INVENTORY", PreferenceType::String},
                    KeyCase{"LastEntry", PreferenceType::String}, KeyCase{"Sword_used", PreferenceType::Int},
                    KeyCase{"progress_Wood", PreferenceType::Float},
                    KeyCase{"Fireball_lvl", PreferenceType::Int},
                    KeyCase{"Skin_Available_3", PreferenceType::Int},
                    KeyCase{"Skin_RV_0", PreferenceType::Int}, KeyCase{"Name", std::nullopt},
                    KeyCase{"DIFFICULTY", std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.key; });

}  // namespace
}  // namespace fl

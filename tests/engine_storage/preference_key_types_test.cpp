/*
 * Checks how a key's name leads to its type: exact keys first, then patterns in the order they
 * were added, else nullopt.
 */
#include "engine/storage/preference_key_types.hpp"

#include <gtest/gtest.h>

namespace fl {
namespace {

TEST(PreferenceKeyTypes, FindsExactKeysThenPatterns) {
  PreferenceKeyTypes types;
  // The exact key is added last and still wins; progress_Fire_lvl fits both patterns, so the
  // earlier suffix decides.
  types.AddSuffix("_lvl", PreferenceType::Int)
      .AddPrefix("progress_", PreferenceType::Float)
      .AddKey("progress_total_lvl", PreferenceType::String);

  EXPECT_EQ(types.Find("Fireball_lvl"), PreferenceType::Int);
  EXPECT_EQ(types.Find("progress_Wood"), PreferenceType::Float);
  EXPECT_EQ(types.Find("progress_total_lvl"), PreferenceType::String) << "an exact key wins";
  EXPECT_EQ(types.Find("progress_Fire_lvl"), PreferenceType::Int) << "the first pattern wins";
  EXPECT_EQ(types.Find("_lvl"), std::nullopt) << "a pattern needs a name in it";
  EXPECT_EQ(types.Find("progress_"), std::nullopt);
  EXPECT_EQ(types.Find("Progress_Wood"), std::nullopt);
  EXPECT_EQ(types.Find("Name"), std::nullopt);
}

}  // namespace
}  // namespace fl

/*
 * Tests the static GlobalSettings accessors against an in-memory preference store. The fixture
 * binds that store to a scene, and the accessors find it there although it is never passed to
 * them. Tests either write through a setter and inspect the result, or write to the store directly
 * and read it back through a getter. The last test leaves the fixture out and expects
 * std::logic_error when no store can be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/core/global_settings.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

class GlobalSettingsTest : public testing::Test {
 protected:
  GlobalSettingsTest() { scene_.Systems().Bind<PreferenceStore>(store_); }
  // Declared before scene_, so it is destroyed after the scene that has it bound.
  MemoryPreferenceStore store_;
  Scene scene_;
};

TEST_F(GlobalSettingsTest, FreshInstallDefaults) {
  EXPECT_EQ(GlobalSettings::ABVariantIndex(), -1);
  EXPECT_FLOAT_EQ(GlobalSettings::FatalityChance(), 0.33f);
  EXPECT_TRUE(GlobalSettings::FatalityOnBosses());
  EXPECT_FLOAT_EQ(GlobalSettings::EnemiesHealthFactor(), 1.f);
  EXPECT_FLOAT_EQ(GlobalSettings::EnemiesStrengthFactor(), 1.f);
  EXPECT_EQ(GlobalSettings::FatalityVariantIndex(), 0);
  EXPECT_EQ(GlobalSettings::GetFatalityType(), FatalityTypes::Slider);
}

TEST_F(GlobalSettingsTest, EnemyFactorsAreClampedBeforeStoring) {
  // Both factors are held in the range 0.1 to 10: 11 becomes 10, while 0.01 and the negative -3
  // become 0.1. Reading store_ instead of the getters proves the clamping happens on write.
  const std::pair<float, float> cases[] = {{11.f, 10.f}, {0.01f, 0.1f}, {-3.f, 0.1f}, {2.5f, 2.5f}};
  for (const auto& [given, stored] : cases) {
    GlobalSettings::SetEnemiesHealthFactor(given);
    GlobalSettings::SetEnemiesStrengthFactor(given);
    EXPECT_FLOAT_EQ(store_.GetFloat("ENEMIES_HEALTH_FACTOR"), stored) << given;
    EXPECT_FLOAT_EQ(store_.GetFloat("ENEMIES_STRENGTH_FACTOR"), stored) << given;
  }
}

TEST_F(GlobalSettingsTest, FatalityOnBossesIsStoredAsOneOrZero) {
  GlobalSettings::SetFatalityOnBosses(false);
  // The fallback 7 is neither 0 nor 1, so a key that was never written cannot pass for a stored
  // false.
  EXPECT_EQ(store_.GetInt("FATALITY_BS", 7), 0);
  EXPECT_FALSE(GlobalSettings::GetBossFatalityEnabled());
  // Written past the setter to show that the getter also reads a value other than 1 as true.
  store_.SetInt("FATALITY_BS", 5);
  EXPECT_TRUE(GlobalSettings::FatalityOnBosses());
}

struct VariantCase {
  int abVariant;
  float startLootboxes;
  float dropLootboxes;
};
void PrintTo(const VariantCase& c, std::ostream* os) {
  test::PrintFields(os, "abVariant", c.abVariant, "startLootboxes", c.startLootboxes, "dropLootboxes",
                    c.dropLootboxes);
}

class AbVariants : public GlobalSettingsTest, public testing::WithParamInterface<VariantCase> {};

TEST_P(AbVariants, DeriveTheLootboxChances) {
  GlobalSettings::SetABVariantIndex(GetParam().abVariant);
  EXPECT_FLOAT_EQ(GlobalSettings::GetStartLootboxesChances(), GetParam().startLootboxes);
  EXPECT_FLOAT_EQ(GlobalSettings::GetDropLootboxesChance(), GetParam().dropLootboxes);
}

INSTANTIATE_TEST_SUITE_P(Variants, AbVariants,
                         testing::Values(VariantCase{-1, 0, 0}, VariantCase{0, 0, 0}, VariantCase{1, 1, 0},
                                         VariantCase{2, 1, 0.3f}, VariantCase{3, 1, 1}, VariantCase{4, 0, 0}),
                         [](const testing::TestParamInfo<VariantCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the space and the minus sign of -1 must not get through.
                           return test::TestNamePart("variant " + std::to_string(info.param.abVariant));
                         });

TEST_F(GlobalSettingsTest, FatalityTypeByVariant) {
  // The unknown index 7 falls back to Slider, the same type as index 0.
  const std::pair<int, FatalityTypes> cases[] = {{0, FatalityTypes::Slider},
                                                 {1, FatalityTypes::ButtonAD},
                                                 {2, FatalityTypes::ButtonAdAfterwards},
                                                 {3, FatalityTypes::Button},
                                                 {7, FatalityTypes::Slider}};
  for (const auto& [variant, type] : cases) {
    GlobalSettings::SetFatalityVariantIndex(variant);
    EXPECT_EQ(GlobalSettings::GetFatalityType(), type) << variant;
  }
}

TEST_F(GlobalSettingsTest, DescriptionUsesTheDefaultFloatFormat) {
  // Variant 2 supplies the 1 and 0.3 of the expected text. The numbers appear without trailing
  // zeros, unlike std::to_string, which would give 0.300000.
  GlobalSettings::SetABVariantIndex(2);
  GlobalSettings::SetEnemiesHealthFactor(1.5f);
  GlobalSettings::SetEnemiesStrengthFactor(0.8f);
  EXPECT_EQ(GlobalSettings::GetDescription(),
            "Current global settings:\nStart lootboxes chances: 1\nDrop lootboxes chances: 0.3\n"
            "Health factor: 1.5\nStrength factor: 0.8");
}

TEST(GlobalSettingsWithoutStore, IsAClearError) {
  EXPECT_THROW(GlobalSettings::ABVariantIndex(), std::logic_error) << "outside any scene";
  // This scene has no store bound, so being inside a scene is not enough for the lookup.
  const Scene scene;
  EXPECT_THROW(GlobalSettings::ABVariantIndex(), std::logic_error) << "in a scene without a store";
}

}  // namespace
}  // namespace fl

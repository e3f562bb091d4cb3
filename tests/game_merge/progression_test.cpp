/*
 * Checks how elements unlock through stored progress, how an upgrade table bounds its levels, and
 * how an item's look follows its upgrade level. Progress goes into a preference store through an
 * element's entry, and the progression and its port read it back to tell available elements from
 * the next one to unlock. The look tests build a small item from a mesh, particles and a trail,
 * then watch which materials ItemCraft changes and when the trail emits.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/trail_renderer.hpp"
#include "game/merge/elements_progression_port.hpp"
#include "game/merge/item_auto_upgrade.hpp"
#include "tests/game_merge/merge_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

struct ClampCase {
  const char* name;
  float written;
  float stored;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClampCase to be used in failure messages.
void PrintTo(const ClampCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "written", c.written, "stored", c.stored);
}

class ProgressClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ProgressClampTest, StoresProgressClampedToZeroAndOne) {
  MemoryPreferenceStore store;
  ItemObject element;
  element.name = "Metal";
  const ElementProgressionInfo info{&element, 0.5f, false};
  info.SetCurrentProgress(store, GetParam().written);
  // The fallback of -9 lies outside the range 0 to 1, so a key that was not written fails here.
  // Reading the raw key also pins its format, since saved progress is found by that name.
  EXPECT_FLOAT_EQ(store.GetFloat("progress_Metal", -9.f), GetParam().stored);
  EXPECT_FLOAT_EQ(info.CurrentProgress(store), GetParam().stored);
}

// 1.4 is stored as 1 and -0.2 as 0, while 0.5 and the upper limit itself pass through unchanged.
INSTANTIATE_TEST_SUITE_P(Values, ProgressClampTest,
                         ::testing::Values(ClampCase{"aboveOne", 1.4f, 1.f},
                                           ClampCase{"belowZero", -0.2f, 0.f},
                                           ClampCase{"inside", 0.5f, 0.5f}, ClampCase{"one", 1.f, 1.f}),
                         ByName{});

class ElementsProgressionTest : public MergeFixture {};

TEST_F(ElementsProgressionTest, AvailableElementsAndTheNextOneFollowTheListOrder) {
  const ItemObject& a = Element("A", true);
  const ItemObject& b = Element("B", false);
  const ItemObject& c = Element("C", false);
  Element("D", false);
  // Full progress makes B available although it was created locked. C at 0.5 is still locked and
  // comes before D in the list, so C is the next element.
  Entry(b).SetCurrentProgress(store_, 1.f);
  Entry(c).SetCurrentProgress(store_, 0.5f);

  EXPECT_EQ(progression_.GetAllAvailableObjects(store_), (std::vector<const ItemObject*>{&a, &b}));
  EXPECT_EQ(progression_.GetNextItem(store_), &Entry(c));
  EXPECT_EQ(progression_.FindProgression(&b), &Entry(b));
  // Equipment has no progression entry, so the lookup gives null and callers have to check for it.
  EXPECT_EQ(progression_.FindProgression(&Kind("Sword", true)), nullptr);

  ElementsProgressionPort port(progression_, store_);
  const std::optional<RewardElementInfo> next = port.GetNextItem();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->element, &Entry(c));
  EXPECT_FLOAT_EQ(next->progressPerLevel, 0.5f);
  EXPECT_FLOAT_EQ(port.CurrentProgress(Entry(c)), 0.5f);
}

TEST_F(ElementsProgressionTest, NoNextElementOnceAllAreUnlocked) {
  const ItemObject& late = Element("Late", false);
  Entry(late).SetCurrentProgress(store_, 0.5f);
  // Progress is added by reading the stored value and writing the sum: 0.5 + 0.5 reaches 1, which
  // unlocks the element.
  Entry(late).SetCurrentProgress(store_, Entry(late).CurrentProgress(store_) + 0.5f);
  EXPECT_TRUE(Entry(late).IsAvailable(store_));
  EXPECT_EQ(progression_.GetNextItem(store_), nullptr);
  EXPECT_FALSE(ElementsProgressionPort(progression_, store_).GetNextItem());
}

TEST(ItemAutoUpgradeTest, ATableOfThreeLevelsUpgradesTwice) {
  ItemAutoUpgrade table;
  // Three levels have the indices 0 to 2. CanUpgrade asks whether a level follows the given one,
  // so 0 and 1 pass and 2, the last, does not.
  table.upgradeLevels.resize(3);
  EXPECT_TRUE(table.CanUpgrade(0));
  EXPECT_TRUE(table.CanUpgrade(1));
  EXPECT_FALSE(table.CanUpgrade(2));
  EXPECT_THROW(table.Get(3), std::out_of_range);
  EXPECT_THROW(table.Get(-1), std::out_of_range);
  // An empty table has nothing to upgrade to, even from level 0.
  EXPECT_FALSE(ItemAutoUpgrade{}.CanUpgrade(0));
}

class ItemLookTest : public MergeFixture {
 protected:
  ItemLookTest() {
    item_ = &scene_.CreateObject("Sword");
    Object& blade = scene_.CreateObject("Blade", &item_->GetTransform());
    solid_ = &blade.AddComponent<MeshRenderer>(primitives::Box(), shared_);
    Object& sparks = scene_.CreateObject("Sparks", &item_->GetTransform());
    particles_ = &sparks.AddComponent<ParticleSystem>();
    particles_->SetSharedMaterial(shared_);
    trail_ = &scene_.CreateObject("Trail", &item_->GetTransform()).AddComponent<TrailRenderer>();
    // ItemCraft comes last because it gathers renderers and the trail while it is being added.
    // Children created after this line would be missing from its lists.
    craft_ = &item_->AddComponent<ItemCraft>();
  }

  // The blade and the sparks start on this one material, so a change written to it would show on
  // both. The tests use that to tell an item's own copy from the shared one.
  std::shared_ptr<Material> shared_ = Material::MakeToon(Color::White);
  Object* item_ = nullptr;
  MeshRenderer* solid_ = nullptr;
  ParticleSystem* particles_ = nullptr;
  TrailRenderer* trail_ = nullptr;
  ItemCraft* craft_ = nullptr;
};

TEST_F(ItemLookTest, AwakeGathersTheRenderersAndTrailWithNoRimShowing) {
  EXPECT_EQ(craft_->trail, trail_);
  EXPECT_FALSE(trail_->emitting);
  ASSERT_EQ(craft_->autoUpgradeRenderers.size(), 3u);
  EXPECT_TRUE(shared_->IsKeywordEnabled(ItemAutoUpgrade::kRimLightingKeyword));
  // The minimum and maximum of 2 together with a colour alpha of 0 are the state in which no rim
  // shows.
  EXPECT_FLOAT_EQ(shared_->GetFloat(ItemAutoUpgrade::kRimMin), 2.f);
  EXPECT_FLOAT_EQ(shared_->GetFloat(ItemAutoUpgrade::kRimMax), 2.f);
  EXPECT_FLOAT_EQ(shared_->GetColor(ItemAutoUpgrade::kRimColor).a, 0.f);
}

TEST_F(ItemLookTest, ALevelLightsTheItemsOwnMaterialsAndLeavesParticlesAlone) {
  UpgradeLevel level;
  level.rimColor = Color{0.2f, 0.9f, 0.3f, 1.f};
  level.rimMin = 0.4f;
  level.rimMax = 1.5f;
  level.trailColors = {Color::White, Color{1.f, 0.f, 0.f, 0.f}};
  craft_->SetUpgradeLevel(2, level);

  EXPECT_EQ(craft_->level, 2);
  // Reading the values below makes sense only if the blade has its own copy, so the test stops
  // here otherwise.
  ASSERT_TRUE(solid_->OwnsMaterial(0));
  const Material& own = solid_->GetMaterial(0);
  EXPECT_FLOAT_EQ(own.GetFloat(ItemAutoUpgrade::kRimSwitch), 1.f);
  EXPECT_FLOAT_EQ(own.GetColor(ItemAutoUpgrade::kRimColor).g, 0.9f);
  EXPECT_FLOAT_EQ(own.GetFloat(ItemAutoUpgrade::kRimMin), 0.4f);
  EXPECT_FLOAT_EQ(own.GetFloat(ItemAutoUpgrade::kRimMax), 1.5f);
  EXPECT_FALSE(particles_->OwnsMaterial(0));
  // The shared material still holds 2, not the level's 0.4, so other users of it keep their look.
  EXPECT_FLOAT_EQ(shared_->GetFloat(ItemAutoUpgrade::kRimMin), 2.f);
  EXPECT_EQ(trail_->Colors().size(), 2u);
  EXPECT_FLOAT_EQ(trail_->Colors()[1].r, 1.f);
}

TEST_F(ItemLookTest, TheTrailEmitsOnlyWhileTheItemIsCarried) {
  craft_->OnTakeFromTile();
  EXPECT_TRUE(trail_->emitting);
  craft_->OnPlacedToTile();
  EXPECT_FALSE(trail_->emitting);
}

}  // namespace
}  // namespace fl::test

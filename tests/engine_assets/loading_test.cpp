/*
 * Loads the shared sample content and checks what the database hands out: values, references,
 * copies and shared pointers. The fixture registers the asset kinds first, and each of its tests
 * then builds a database of its own from that registry. References are compared by address,
 * because they should lead to the very object that a lookup by name returns. The last test needs
 * no content and checks which registrations are refused.
 */
#include <gtest/gtest.h>

#include "engine/assets/content_database.hpp"
#include "tests/engine_assets/test_content.hpp"

namespace fl {
namespace {

using assets::ContentDatabase;
using assets::ContentRegistry;
using assets::SceneAsset;
using assets::TemplateAsset;
using test::Item;
using test::Recipe;

class Loading : public ::testing::Test {
 protected:
  Loading() { test::RegisterTestContent(registry_); }
  ContentRegistry registry_;
};

TEST_F(Loading, ReadsEveryAssetNamedAfterItsFile) {
  const ContentDatabase database(registry_, test::SampleContent());
  // The six are the items Wood and Stone, the recipe WoodStone, the templates Player and Sword,
  // and the scene Arena.
  EXPECT_EQ(database.Size(), 6u);
  const Item& wood = database.Get<Item>("Wood");
  EXPECT_EQ(wood.id, 1);
  EXPECT_EQ(wood.title, "Wood");
  EXPECT_EQ(wood.tags, (std::vector<std::string>{"basic", "burns"}));
  // Hex 8B is 139, so the red channel is expected to be 139 / 255, about 0.545.
  EXPECT_FLOAT_EQ(wood.color.r, 0x8B / 255.f);
  const Item& stone = database.Get<Item>("Stone");
  EXPECT_EQ(stone.color, (Color{0.5f, 0.5f, 0.5f, 1.f}));
  EXPECT_TRUE(stone.tags.empty()) << "optional fields keep their defaults";
  EXPECT_EQ(database.Get<TemplateAsset>("Sword").Name(), "Sword");
  EXPECT_EQ(database.Get<SceneAsset>("Arena").Name(), "Arena");
}

TEST_F(Loading, ReferencesPointAtTheSharedAssets) {
  const ContentDatabase database(registry_, test::SampleContent());
  const Recipe& recipe = database.Get<Recipe>("WoodStone");
  // Compares addresses, since equal values would also be true of a copy.
  EXPECT_EQ(recipe.first.Get(), &database.Get<Item>("Wood"));
  EXPECT_EQ(recipe.first.Name(), "Wood");
  EXPECT_EQ(&*recipe.result, &database.Get<Item>("Stone"));
  EXPECT_EQ(recipe.counts, (std::vector<int>{1, 2}));
  EXPECT_EQ(database.Get<Item>("Wood").upgradesTo->title, "Stone");
  EXPECT_FALSE(database.Get<Item>("Stone").upgradesTo) << "an absent reference stays empty";
}

TEST_F(Loading, GetAllListsOneKindInNameOrder) {
  const ContentDatabase database(registry_, test::SampleContent());
  const std::vector<const Item*> items = database.GetAll<Item>();
  // Stone comes before Wood, and Player before Sword. The sizes are asserted because the lines
  // after them index into the lists.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->title, "Stone");
  EXPECT_EQ(items[1]->title, "Wood");
  const auto templates = database.GetAll<TemplateAsset>();
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_EQ(templates[0]->Name(), "Player");
}

// The copy is shallow where references are concerned: its title can change freely, but upgradesTo
// still leads to the database's own Stone.
TEST_F(Loading, CopyIsPrivateAndLeavesTheSharedAssetAlone) {
  const ContentDatabase database(registry_, test::SampleContent());
  std::unique_ptr<Item> copy = database.Copy<Item>("Wood");
  copy->title = "Burnt wood";
  EXPECT_EQ(database.Get<Item>("Wood").title, "Wood");
  EXPECT_EQ(copy->upgradesTo.Get(), &database.Get<Item>("Stone"))
      << "references still point at shared assets";
}

TEST_F(Loading, SharedPointersKeepTheAssetAlive) {
  // Declared outside the block so that it outlives the database, which is destroyed at the closing
  // brace. Reading the name afterwards is valid only if the pointer shares ownership of the scene.
  std::shared_ptr<const SceneAsset> arena;
  {
    const ContentDatabase database(registry_, test::SampleContent());
    arena = database.GetShared<SceneAsset>("Arena");
    EXPECT_EQ(arena.get(), &database.Get<SceneAsset>("Arena"));
  }
  EXPECT_EQ(arena->Name(), "Arena");
}

// No asset is called Iron, so Get throws out_of_range; Wood exists but is an Item, so asking for a
// Recipe throws invalid_argument. Find returns null for both and cannot tell them apart.
TEST_F(Loading, LookupsByWrongNameOrKind) {
  const ContentDatabase database(registry_, test::SampleContent());
  EXPECT_THROW(database.Get<Item>("Iron"), std::out_of_range);
  EXPECT_THROW(database.Get<Recipe>("Wood"), std::invalid_argument);
  EXPECT_EQ(database.Find<Item>("Iron"), nullptr);
  EXPECT_EQ(database.Find<Recipe>("Wood"), nullptr);
  EXPECT_EQ(database.Find<Item>("Wood"), &database.Get<Item>("Wood"));
}

// Each refused call repeats or claims one thing and keeps the rest new, so only that can be the
// reason: "things" is a fresh folder, for example, but Item is already registered.
TEST(Registry, RefusesDoubleAndReservedRegistrations) {
  ContentRegistry registry;
  test::RegisterTestContent(registry);
  const ContentRegistry::Reader<Item> none;
  EXPECT_THROW(registry.RegisterAssetKind<Item>("things", none), std::invalid_argument) << "same type";
  EXPECT_THROW(registry.RegisterAssetKind<int>("items", {}), std::invalid_argument) << "same folder";
  EXPECT_THROW(registry.RegisterAssetKind<double>("templates", {}), std::invalid_argument) << "reserved";
  EXPECT_THROW(registry.RegisterComponent<test::Collider>("Other"), std::invalid_argument);
  // A type not registered before, which leaves the name "Collider" as the only clash.
  struct Spare : Component {};
  EXPECT_THROW(registry.RegisterComponent<Spare>("Collider"), std::invalid_argument) << "same name";
}

}  // namespace
}  // namespace fl

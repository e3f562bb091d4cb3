/*
 * Checks the parent graph of item kinds, the lookups a database makes over that graph, and the
 * defaults and behaviours of a single kind. Kinds point to their parents and a database points to
 * its kinds, so results are compared by address and the kinds have to outlive whatever is built on
 * them. That is why the shared set of kinds is created first in the tests that use it. Extra kinds
 * with chosen ids are added locally where a test needs a duplicate or an outsider.
 */
#include <gtest/gtest.h>

#include "game/items/item_archetype_behaviours.hpp"
#include "item_fixtures.hpp"

namespace fl {
namespace {

using Kinds = test::ItemKinds;
using StackType = InventoryItemArchetype::StackType;

TEST(IsChildOf, FollowsParentsAtAnyDepthButNeverTheKindItself) {
  Kinds kinds;
  // Sits two levels below skills (40, then asteroid, then skills), so the first check fails if the
  // walk stops at direct parents.
  const InventoryItemArchetype grandchild = Kinds::Kind(40, StackType::SINGLE, {&kinds.asteroid});
  EXPECT_TRUE(grandchild.IsChildOf(kinds.skills));
  EXPECT_TRUE(grandchild.IsChildOf(kinds.asteroid));
  EXPECT_FALSE(grandchild.IsChildOf(kinds.perks));
  EXPECT_FALSE(kinds.skills.IsChildOf(kinds.skills));
  EXPECT_FALSE(kinds.asteroid.IsChildOf(kinds.asteroid));
  EXPECT_FALSE(kinds.skills.IsChildOf(kinds.asteroid));
  // Reached through the second parent as well.
  EXPECT_TRUE(kinds.trophy.IsChildOf(kinds.skills));
}

TEST(IsChildOf, ComparesByIdentityNotById) {
  Kinds kinds;
  // asteroid is below skills, so a comparison by id would wrongly accept this separate object once
  // the ids match.
  const InventoryItemArchetype sameIdAsSkills = Kinds::Kind(1, StackType::STACKABLE, {}, true);
  EXPECT_FALSE(kinds.asteroid.IsChildOf(sameIdAsSkills));
}

TEST(GetArchetypes, ListsSelfThenDescendantsInDatabaseOrderEachOnce) {
  Kinds kinds;
  const ItemsDatabase database = kinds.Database();
  using List = std::vector<const InventoryItemArchetype*>;
  struct Case {
    const InventoryItemArchetype* root;
    bool children;
    bool self;
    List expected;
  };
  // trophy has two parents and so turns up under both skills and perks, but once in each list.
  // With both flags off the result is empty even for a root that is in the database.
  const Case cases[] = {
      {&kinds.skills, true, true, {&kinds.skills, &kinds.asteroid, &kinds.tornado, &kinds.trophy}},
      {&kinds.skills, true, false, {&kinds.asteroid, &kinds.tornado, &kinds.trophy}},
      {&kinds.skills, false, true, {&kinds.skills}},
      {&kinds.skills, false, false, {}},
      {&kinds.perks, true, false, {&kinds.luckyCoin, &kinds.ironSkin, &kinds.trophy}},
      {&kinds.asteroid, true, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(database.GetArchetypes(*c.root, c.children, c.self), c.expected)
        << "root id " << c.root->Id() << " children " << c.children << " self " << c.self;
  }
}

TEST(GetArchetypes, SelfListedOncePerDatabaseEntry) {
  Kinds kinds;
  // A kind outside the database is nobody's entry: only its children that are entries are listed.
  const InventoryItemArchetype outside = Kinds::Kind(50, StackType::SINGLE, {});
  EXPECT_TRUE(kinds.Database().GetArchetypes(outside, true, true).empty());
}

TEST(ItemsDatabase, FindByIdTakesTheFirstKindInDatabaseOrder) {
  Kinds kinds;
  const InventoryItemArchetype twin = Kinds::Kind(7, StackType::STACKABLE, {});
  // Both kinds have id 7, so their order in this list decides which one is found. An id that no
  // entry has gives nullptr.
  const ItemsDatabase database({{"Twin", &twin}, {"Asteroid Card", &kinds.asteroid}});
  EXPECT_EQ(database.FindById(7), &twin);
  EXPECT_EQ(database.FindById(99), nullptr);
}

TEST(InventoryItemArchetype, NewKindHasNoIdYetAndIdsHaveFixedBounds) {
  const InventoryItemArchetype fresh;
  EXPECT_EQ(fresh.Id(), -1);
  EXPECT_FALSE(InventoryItemArchetype::IsValidId(fresh.Id()));
  EXPECT_EQ(fresh.StackingType(), StackType::SINGLE);
  EXPECT_TRUE(fresh.ParentArchetypes().empty());
  EXPECT_TRUE(fresh.Behaviours().empty());
  // The accepted range is 1 to 2147483646: zero and the largest 32-bit value are both shut out.
  const std::pair<std::int64_t, bool> ids[] = {
      {0, false}, {1, true}, {2147483646, true}, {2147483647, false}, {-5, false}};
  for (const auto& [id, valid] : ids) EXPECT_EQ(InventoryItemArchetype::IsValidId(id), valid) << id;
}

TEST(InventoryItemArchetype, FindBehaviourTakesTheFirstOfTheWantedKind) {
  InventoryItemArchetype::Definition definition;
  // The sprites serve as two distinct addresses that tell the card entries apart.
  const SpriteAsset first, second;
  // The drop chance stands before the cards, so the search has to step over a behaviour of another
  // type before it meets the first card.
  definition.behaviours = {
      std::make_shared<ItemDropChance>(0.5f),
      std::make_shared<ItemCardData>(IconType::Half, ItemIcon("First", &first), Color::Red),
      std::make_shared<ItemCardData>(IconType::Full, ItemIcon("Second", &second), Color::Blue)};
  const InventoryItemArchetype kind(std::move(definition));
  ASSERT_NE(kind.FindBehaviour<ItemCardData>(), nullptr);
  EXPECT_EQ(kind.FindBehaviour<ItemCardData>()->CardIcon().Get(), &first);
  EXPECT_EQ(kind.FindBehaviour<ItemCardData>()->IconType(), IconType::Half);
  EXPECT_EQ(kind.FindBehaviour<ItemDropChance>()->DropChance(), 0.5f);
  EXPECT_EQ(kind.FindBehaviour<ItemSkillContainer>(), nullptr);
}

}  // namespace
}  // namespace fl

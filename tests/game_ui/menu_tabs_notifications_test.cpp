/*
 * Checks when the skills tab of the bottom menu gets its badge. The fixture binds an inventory,
 * adds a notifications service that points at the layout's tab, and Watch fills both the inventory
 * and the service's skill list. A SkillCardsAdded message then makes the service compare owned
 * cards with prices, and the tests look at the badge on the tab. Watch has to come before
 * CardsArrive, because the message is what triggers the comparison.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/time/wall_clock.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/items/inventory.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/ui/bottom_menu_tab.hpp"
#include "game/ui/menu_tabs_notifications_service.hpp"
#include "game/ui/upgradable_skill.hpp"
#include "tests/game_ui/ui_scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

constexpr const char* kSkillsTab = "Ui Container/Safe Area/Bottom Menu/Skills Tab";
constexpr const char* kBadge = "Ui Container/Safe Area/Bottom Menu/Skills Tab/Moving/Badge";

InventoryItemArchetype::Definition CardKind(std::int32_t id) {
  InventoryItemArchetype::Definition definition;
  definition.archetypeId = id;
  definition.stackType = InventoryItemArchetype::StackType::STACKABLE;
  return definition;
}

class FakeSkill final : public IUpgradableSkill {
 public:
  FakeSkill(const InventoryItemArchetype* cards, bool maxLevel, int price)
      : cards_(cards), maxLevel_(maxLevel), price_(price) {}
  const InventoryItemArchetype* ItemArchetype() const override { return cards_; }
  bool IsMaxLevel() const override { return maxLevel_; }
  int CardsToUpgrade() const override { return price_; }

 private:
  const InventoryItemArchetype* cards_;
  bool maxLevel_;
  int price_;
};

struct SkillSetup {
  int owned;
  bool maxLevel;
  int price;
};
void PrintTo(const SkillSetup& c, std::ostream* os) {
  PrintFields(os, "owned", c.owned, "maxLevel", c.maxLevel, "price", c.price);
}

struct BadgeCase {
  const char* name;
  std::vector<SkillSetup> skills;
  bool badge;
};
void PrintTo(const BadgeCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "skills", c.skills, "badge", c.badge);
}

// The layout's skills tab (open from level 3), watched by a service that sees the player's inventory.
class SkillsBadgeTest : public UiScene, public ::testing::WithParamInterface<BadgeCase> {
 protected:
  // Index 5 is level 6 to the player, past the level that opens the tab.
  SkillsBadgeTest() : UiScene(5), inventory_(store_, clock_) {
    // The inventory is bound before the service is created and gets its first frame, so it is
    // there whenever the service looks for it.
    scene_.Services().Bind(inventory_);
    service_ = &scene_.CreateObject("Notifications").AddComponent<MenuTabsNotificationsService>();
    service_->skillsTab = &ComponentAt<BottomMenuTab>(kSkillsTab);
    RunFrames(1);
  }

  void Watch(const std::vector<SkillSetup>& setups) {
    for (const SkillSetup& setup : setups) {
      // The size is read before the new element goes in, so the kinds get the ids 1, 2, 3 and so
      // on, and no two share one.
      kinds_.emplace_back(CardKind(static_cast<std::int32_t>(kinds_.size()) + 1));
      InventoryItemArchetype& cards = kinds_.back();
      // With nothing owned no item is added at all, so the service meets a kind the inventory does
      // not hold, not a stack of zero.
      if (setup.owned > 0) inventory_.AddItem(InventoryItem(&cards, setup.owned));
      skills_.emplace_back(&cards, setup.maxLevel, setup.price);
    }
    // The loop covers the whole of skills_, so a second call in one test would list the earlier
    // skills twice.
    for (const FakeSkill& skill : skills_) service_->skillAssets.push_back(&skill);
  }

  void CardsArrive() {
    // The message names no card kind, so the outcome of a case has to come from the inventory and
    // the skill list.
    Bus().Publish(GameMessages::SkillCardsAdded{nullptr, 1});
    RunFrames(1);
  }

  SystemWallClock clock_;
  Inventory inventory_;
  // The skills, the inventory items and the service are given pointers to elements of these two
  // containers. A deque leaves existing elements in place when it grows at the end; a vector could
  // move them and leave the pointers dangling.
  std::deque<InventoryItemArchetype> kinds_;
  std::deque<FakeSkill> skills_;
  MenuTabsNotificationsService* service_ = nullptr;
};

TEST_P(SkillsBadgeTest, BadgesTheTabOnlyWhenSomeSkillCanBeUpgraded) {
  Watch(GetParam().skills);
  ASSERT_FALSE(Shown(kBadge));
  CardsArrive();
  EXPECT_EQ(Shown(kBadge), GetParam().badge);
  if (GetParam().badge) {
    // The count is of skills, not cards: in the case with three skills only the last one
    // qualifies, with 6 cards against a price of 5.
    EXPECT_EQ(ComponentAt<UiText>(std::string(kBadge) + "/Count").Text(), "1");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, SkillsBadgeTest,
    ::testing::Values(BadgeCase{"moreCardsThanThePrice", {{4, false, 3}}, true},
                      BadgeCase{"exactlyThePriceIsNotEnough", {{3, false, 3}}, false},
                      BadgeCase{"fewerCardsThanThePrice", {{1, false, 3}}, false},
                      BadgeCase{"aSkillAtItsTopLevelNeverCounts", {{50, true, 0}}, false},
                      BadgeCase{
                          "aLaterSkillCanBeTheOne", {{0, false, 2}, {50, true, 0}, {6, false, 5}}, true},
                      BadgeCase{"noSkillsNoBadge", {}, false}),
    ByName{});

// TEST_F tests run without a parameter, so GetParam must not be called here.
class SkillsBadgeFlowTest : public SkillsBadgeTest {};

TEST_F(SkillsBadgeFlowTest, TheBadgeWaitsForCardsAndGoesOffWhenTheTabIsClicked) {
  Watch({{5, false, 1}});
  // Five cards against a price of 1 already qualify, yet the passing frames must not switch the
  // badge on.
  RunFrames(3);
  EXPECT_FALSE(Shown(kBadge)) << "only new cards switch it on";
  CardsArrive();
  ASSERT_TRUE(Shown(kBadge));
  Click(std::string(kSkillsTab) + "/Moving");
  EXPECT_FALSE(Shown(kBadge));
}

// The layout's own service runs before any inventory is bound, as in a scene without the items subsystem.
class SkillsBadgeWithoutInventoryTest : public UiScene {};

TEST_F(SkillsBadgeWithoutInventoryTest, CardsWithoutAnInventoryBadgeNothing) {
  Bus().Publish(GameMessages::SkillCardsAdded{nullptr, 3});
  RunFrames(1);
  EXPECT_FALSE(Shown(kBadge));
}

}  // namespace
}  // namespace fl::test

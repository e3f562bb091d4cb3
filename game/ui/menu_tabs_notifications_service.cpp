/*
 * Listens for added skill cards and searches the skill assets for one that the inventory can
 * upgrade. The search runs anew on each message and stops at the first match, because the badge
 * needs only a yes or no.
 */
#include "game/ui/menu_tabs_notifications_service.hpp"

#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"
#include "game/items/inventory.hpp"
#include "game/ui/bottom_menu_tab.hpp"
#include "game/ui/upgradable_skill.hpp"

namespace fl {

void MenuTabsNotificationsService::Awake() {
  inventory_ = GetScene().Services().TryResolve<Inventory>();
}

void MenuTabsNotificationsService::Start() {
  if (GameLevel* level = GameLevel::Instance()) {
    level->MessagesBus().Subscribe<GameMessages::SkillCardsAdded>(
        this, &MenuTabsNotificationsService::OnSkillCardsAdded);
  }
}

void MenuTabsNotificationsService::OnSkillCardsAdded(const GameMessages::SkillCardsAdded&) {
  // The badge is only switched on here; a message that finds nothing upgradable leaves it as it
  // was.
  if (skillsTab && FirstUpgradable()) skillsTab->SetNotificationState(true, 1);
}

const IUpgradableSkill* MenuTabsNotificationsService::FirstUpgradable() const {
  // Without the player's inventory nobody owns cards, so nothing can be upgraded.
  if (!inventory_) return nullptr;
  for (const IUpgradableSkill* skill : skillAssets) {
    // The archetype is checked here because the next line dereferences it.
    if (!skill || skill->IsMaxLevel() || !skill->ItemArchetype()) continue;
    if (inventory_->GetItemsCount(*skill->ItemArchetype()) > skill->CardsToUpgrade()) return skill;
  }
  return nullptr;
}

}  // namespace fl

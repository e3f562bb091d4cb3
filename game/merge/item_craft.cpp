#include "game/merge/item_craft.hpp"

#include "engine/render/render_component.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/item_auto_upgrade.hpp"

namespace fl {

ItemRarity ItemCraft::Rarity() const {
  return itemObject ? itemObject->rarity : ItemRarity::Default;
}

void ItemCraft::SetUpgradeLevel(int newLevel, const UpgradeLevel& upgradeLevel) {
  level = newLevel;
  ItemAutoUpgrade::Apply(*this, upgradeLevel);
}

void ItemCraft::OnTakeFromTile() {
  if (trail) trail->emitting = true;
}

void ItemCraft::OnPlacedToTile() {
  if (trail) trail->emitting = false;
}

void ItemCraft::CollectAutoUpgradeRenderers() {
  autoUpgradeRenderers = GetObject().GetComponentsInChildren<RenderComponent>(true);
}

void ItemCraft::FindTrail() {
  trail = GetObject().GetComponentInChildren<TrailRenderer>(true);
}

void ItemCraft::ActivateRimLightingDefault() {
  ItemAutoUpgrade::ActivateRimLightingDefault(autoUpgradeRenderers);
}

void ItemCraft::Awake() {
  // Hand-written templates leave the gathering to the item: every renderer below it shows the upgrade look.
  if (autoUpgradeRenderers.empty()) {
    CollectAutoUpgradeRenderers();
    ActivateRimLightingDefault();
  }
  if (!trail) FindTrail();
  // A trail only draws while the item is carried.
  if (trail) trail->emitting = false;
}

}  // namespace fl

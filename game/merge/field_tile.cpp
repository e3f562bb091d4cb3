/*
 * Keeps a tile's visuals in step with the item on it. SetPlacedItem stores the item and refreshes
 * the texture, level and damage row, while Update looks each frame for an item that vanished and
 * for the weapon's reload state. The flag oldHasItem_ records whether an item was last stored, and
 * showsReload_ whether the countdown has taken over the level text, so each change is handled
 * once.
 */
#include "game/merge/field_tile.hpp"

#include <algorithm>

#include "engine/core/format.hpp"
#include "engine/core/number_format.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/tween.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/damage_info.hpp"
#include "game/merge/item_craft.hpp"
#include "game/merge/weapon_display.hpp"

namespace fl {

bool FieldTile::IsEmpty() const {
  return PlacedItem() == nullptr;
}

// An item counts as gone as soon as its destruction is pending, even while the handle still
// resolves.
ItemCraft* FieldTile::PlacedItem() const {
  ItemCraft* item = placedItem_.Get();
  return item && !item->GetObject().DestroyPending() ? item : nullptr;
}

WeaponDisplay* FieldTile::PlacedWeapon() const {
  const ItemCraft* item = PlacedItem();
  return item ? item->GetObject().GetComponent<WeaponDisplay>() : nullptr;
}

void FieldTile::SetPlacedItem(ItemCraft* item) {
  placedItem_ = item;
  oldHasItem_ = item != nullptr;
  if (selfRenderer) selfRenderer->GetMaterial().SetMainTexture(TextureFor(item));
  ShowLevel(item);
  // The damage figures are worked out here and not in Update, so a later change in the weapon's
  // damage shows only after another call.
  SetupDamageInfo(item);
  // A new item starts from its own reload state, which the next frame shows.
  if (reloadIcon) reloadIcon->SetActive(false);
  showsReload_ = false;
}

void FieldTile::SetCanCraft(bool canCraft) {
  if (!canCraftOverlay) return;
  // Ends a fade still running, so that two tweens do not write the same alpha.
  Tween::KillAll(*canCraftOverlay);
  MeshRenderer* overlay = canCraftOverlay;
  Tween::Float(
      *overlay, [overlay] { return overlay->GetMaterial().GetFloat(shader_names::kAlpha); },
      [overlay](float alpha) { overlay->GetMaterial().SetFloat(shader_names::kAlpha, alpha); },
      canCraft ? 0.f : 1.f, blendDuration);
}

void FieldTile::Awake() {
  if (levelText) levelText->SetEnabled(false);
  if (selfRenderer) selfRenderer->GetMaterial().SetMainTexture(emptyColor);
  HideDamageInfo();
  if (reloadIcon) reloadIcon->SetActive(false);
}

void FieldTile::Update() {
  // An item destroyed by someone else (equipped, sold, dropped) leaves the tile without telling it.
  if (!IsEmpty() != oldHasItem_) SetPlacedItem(nullptr);
  // Comes after the check above, which has already cleared the reload state of a vanished weapon.
  ShowReload();
}

std::shared_ptr<Texture> FieldTile::TextureFor(const ItemCraft* item) const {
  if (!item) return emptyColor;
  switch (item->Rarity()) {
    case ItemRarity::Default:
      return defaultColor;
    case ItemRarity::Rare:
      return rareColor;
    case ItemRarity::Epic:
      return epicColor;
    case ItemRarity::Legendary:
      return legendaryColor;
  }
  // Reached only by a value outside the four rarities.
  return emptyColor;
}

void FieldTile::ShowLevel(const ItemCraft* item) {
  if (!levelText) return;
  const bool shown = item && item->itemObject && item->itemObject->autoUpgrade;
  levelText->SetEnabled(shown);
  // Levels are stored from 0, so level 0 shows as 1.
  if (shown) levelText->SetText(Format(levelTextFormat, item->level + 1));
}

void FieldTile::SetupDamageInfo(const ItemCraft* item) {
  const WeaponDisplay* weapon = item ? item->GetObject().GetComponent<WeaponDisplay>() : nullptr;
  if (!weapon || !item->itemObject || !item->itemObject->equipable) {
    HideDamageInfo();
    return;
  }
  glm::vec3 at = damageInfoPos ? damageInfoPos->LocalPosition() : glm::vec3(0.f);
  for (auto info = damageInfos.rbegin(); info != damageInfos.rend(); ++info) {
    if (!*info) continue;
    const float damage = weapon->GetDamage((*info)->damageType);
    const bool shown = damage > 0.f;
    (*info)->GetObject().SetActive(shown);
    if (!shown) continue;
    (*info)->GetTransform().SetLocalPosition(at);
    (*info)->Setup(damage);
    // Setup must come first, as the width depends on the new text. From -0.44, a label 0.12 wide
    // and a gap of 0.04 put the next one at -0.28. Hidden labels skip this line and take no room.
    at.x += (*info)->GetWidth() + damageInfoInterval;
  }
}

void FieldTile::HideDamageInfo() {
  for (DamageInfo* info : damageInfos) {
    if (info) info->GetObject().SetActive(false);
  }
}

void FieldTile::ShowReload() {
  const WeaponDisplay* weapon = PlacedWeapon();
  const bool reloading = weapon && weapon->IsReloading();
  if (reloadIcon && reloadIcon->ActiveSelf() != reloading) reloadIcon->SetActive(reloading);
  if (reloading && levelText) {
    levelText->SetEnabled(true);
    // Held at 0 so the countdown never turns negative once the clock has passed the reload time.
    const double secondsLeft = std::max(0.0, weapon->ReloadedTime() - GetScene().GetClock().Time());
    levelText->SetText(FormatNumber(secondsLeft, "F0"));
  } else if (showsReload_) {
    // Runs once, on the first frame after reloading, and also hides the text again when the item
    // shows no level.
    ShowLevel(PlacedItem());
  }
  showsReload_ = reloading;
}

}  // namespace fl

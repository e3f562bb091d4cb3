#include "game/merge/field_tile.hpp"

#include "engine/core/format.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/object.hpp"
#include "engine/time/tween.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/item_craft.hpp"

namespace fl {

bool FieldTile::IsEmpty() const {
  return PlacedItem() == nullptr;
}

ItemCraft* FieldTile::PlacedItem() const {
  ItemCraft* item = placedItem_.Get();
  return item && !item->GetObject().DestroyPending() ? item : nullptr;
}

void FieldTile::SetPlacedItem(ItemCraft* item) {
  placedItem_ = item;
  oldHasItem_ = item != nullptr;
  if (selfRenderer) selfRenderer->GetMaterial().SetMainTexture(TextureFor(item));
  ShowLevel(item);
}

void FieldTile::SetCanCraft(bool canCraft) {
  if (!canCraftOverlay) return;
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
  if (reloadIcon) reloadIcon->SetActive(false);
}

void FieldTile::Update() {
  // An item destroyed by someone else (equipped, sold, dropped) leaves the tile without telling it.
  if (!IsEmpty() != oldHasItem_) SetPlacedItem(nullptr);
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
  return emptyColor;
}

void FieldTile::ShowLevel(const ItemCraft* item) {
  if (!levelText) return;
  const bool shown = item && item->itemObject && item->itemObject->autoUpgrade;
  levelText->SetEnabled(shown);
  if (shown) levelText->SetText(Format(levelTextFormat, item->level + 1));
}

}  // namespace fl

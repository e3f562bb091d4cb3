#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class DamageInfo;
class ItemCraft;
class MeshRenderer;
class Object;
class TextLabel;
class Texture;
class Transform;
class WeaponDisplay;

// One square of the merge field: its surface shows the rarity of the item on it, a label its level, and a
// grey overlay fades in while a dragged item could not be dropped here. A weapon on the tile also shows a row
// of damage figures, one per damage type it deals, and while it reloads an icon and the seconds left in
// place of the level.
class FieldTile : public Component {
 public:
  MeshRenderer* selfRenderer = nullptr;
  MeshRenderer* canCraftOverlay = nullptr;
  float blendDuration = 0.25f;
  std::shared_ptr<Texture> emptyColor;
  std::shared_ptr<Texture> defaultColor;
  std::shared_ptr<Texture> rareColor;
  std::shared_ptr<Texture> epicColor;
  std::shared_ptr<Texture> legendaryColor;
  TextLabel* levelText = nullptr;
  // "{0}" is the level counted from 1.
  std::string levelTextFormat = "{0} 级.";
  // One label per damage type; the row runs from the last entry to the first, left to right, and leaves
  // out the types the weapon deals none of.
  std::vector<DamageInfo*> damageInfos;
  // Where the row starts (the labels are its siblings).
  Transform* damageInfoPos = nullptr;
  float damageInfoInterval = 0.f;
  // Shown while the weapon on the tile reloads.
  Object* reloadIcon = nullptr;

  // No item, or its object is gone (or going at the end of this frame).
  bool IsEmpty() const;
  // The item on the tile while it lives, else nullptr.
  ItemCraft* PlacedItem() const;
  // The weapon of the item on the tile, if it is one.
  WeaponDisplay* PlacedWeapon() const;
  // Stores the item (nullptr empties the tile) and shows its rarity and level.
  void SetPlacedItem(ItemCraft* item);
  // Fades the overlay out (the dragged item may drop here) or in.
  void SetCanCraft(bool canCraft);

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<Texture> TextureFor(const ItemCraft* item) const;
  void ShowLevel(const ItemCraft* item);
  void SetupDamageInfo(const ItemCraft* item);
  void HideDamageInfo();
  // The icon and the countdown while the weapon on the tile reloads; the level again once it is done.
  void ShowReload();

  Handle<ItemCraft> placedItem_;
  bool oldHasItem_ = false;
  bool showsReload_ = false;
};

}  // namespace fl

#pragma once

#include <memory>
#include <string>

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class ItemCraft;
class MeshRenderer;
class Object;
class TextLabel;
class Texture;

// One square of the merge field: its surface shows the rarity of the item on it, a label its level, and a
// grey overlay fades in while a dragged item could not be dropped here.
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
  // Shown while the weapon on the tile reloads; weapons on tiles do not reload yet, so it stays hidden.
  Object* reloadIcon = nullptr;

  // No item, or its object is gone (or going at the end of this frame).
  bool IsEmpty() const;
  // The item on the tile while it lives, else nullptr.
  ItemCraft* PlacedItem() const;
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

  Handle<ItemCraft> placedItem_;
  bool oldHasItem_ = false;
};

}  // namespace fl

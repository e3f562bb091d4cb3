#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/items/item_rarity.hpp"

namespace fl {

class ItemObject;
class RenderComponent;
class TrailRenderer;
struct UpgradeLevel;

// The component at the root of every merge item object: its kind, upgrade level and place on a tile.
class ItemCraft : public Component {
 public:
  const ItemObject* itemObject = nullptr;
  float cellScale = 1.f;
  int level = 0;
  glm::vec3 tileLocalPosition{0.f};
  // The renderers that show the upgrade look; gathered from the item's tree when the template names none.
  std::vector<RenderComponent*> autoUpgradeRenderers;
  // The weapon's ribbon; found below the item when the template names none. May stay absent.
  TrailRenderer* trail = nullptr;

  ItemRarity Rarity() const;

  // Stores the level and shows its look.
  void SetUpgradeLevel(int newLevel, const UpgradeLevel& upgradeLevel);
  void OnTakeFromTile();
  void OnPlacedToTile();

  // Authoring operations.
  void CollectAutoUpgradeRenderers();
  void FindTrail();
  void ActivateRimLightingDefault();

 protected:
  void Awake() override;
};

}  // namespace fl

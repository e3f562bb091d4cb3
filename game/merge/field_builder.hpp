#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"
#include "game/core/damage_type.hpp"

namespace fl {

class FieldTile;
struct Sprite;
class Transform;

// Lays out the merge field's tiles: `count` × `count` of them under `tilesParent`, centred on it, each
// `scale` across with `overSize` between neighbours (the colliders cover the gaps, so a drop between two
// tiles still lands). A tile is a textured surface facing the camera, the can-craft overlay just in front of
// it, the level label in its upper right corner, the reload icon in its upper left one and the row of damage
// labels along its bottom.
class FieldBuilder : public Component {
 public:
  // One damage label of every tile.
  struct DamageLabel {
    DamageType damageType = DamageType::Default;
    Color color = Color::White;
  };

  int count = 3;
  float scale = 1.f;
  float overSize = 0.08f;
  // Euler angles (degrees) of every tile.
  glm::vec3 tileRotation{0.f};
  Transform* tilesParent = nullptr;
  int tilesLayer = 13;
  // Tile surfaces: no item, then one per rarity.
  Color emptyColor{0.23f, 0.25f, 0.3f, 1.f};
  Color defaultColor{0.36f, 0.42f, 0.5f, 1.f};
  Color rareColor{0.2f, 0.45f, 0.8f, 1.f};
  Color epicColor{0.55f, 0.3f, 0.75f, 1.f};
  Color legendaryColor{0.85f, 0.6f, 0.15f, 1.f};
  Color overlayColor{0.1f, 0.1f, 0.1f, 0.7f};
  std::string levelTextFormat = "{0} 级.";
  float levelFontSize = 40.f;
  // In the tile's order: its row shows them from the last entry to the first, left to right.
  std::vector<DamageLabel> damageLabels;
  float damageFontSize = 34.f;
  // Where the row starts and the gap between labels, for a tile 1 across (they grow with `scale`).
  glm::vec2 damageInfoPosition{-0.44f, -0.34f};
  float damageInfoInterval = 0.04f;
  // Drawn in `reloadIconColor`; without a sprite the icon shows nothing.
  std::shared_ptr<Sprite> reloadIcon;
  Color reloadIconColor{1.f, 0.85f, 0.3f, 1.f};
  // Side of the reload icon, for a tile 1 across.
  float reloadIconSize = 0.26f;

  // Creates the tiles once; does nothing when the parent already holds tiles.
  void Build();

 private:
  void BuildDamageInfos(Transform& tile, FieldTile& fieldTile) const;
};

}  // namespace fl

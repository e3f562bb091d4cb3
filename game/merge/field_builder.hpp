#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class Transform;

// Lays out the merge field's tiles: `count` × `count` of them under `tilesParent`, centred on it, each
// `scale` across with `overSize` between neighbours (the colliders cover the gaps, so a drop between two
// tiles still lands). A tile is a textured surface facing the camera, the can-craft overlay just in front of
// it and the level label in its lower right corner.
class FieldBuilder : public Component {
 public:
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

  // Creates the tiles once; does nothing when the parent already holds tiles.
  void Build();
};

}  // namespace fl

#include "app/merge_field_dump.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/field_tile.hpp"
#include "game/merge/item_craft.hpp"
#include "game/merge/merge_field.hpp"

namespace fl::app {

namespace {

nlohmann::ordered_json DumpItem(const ItemCraft* item, StateHash& hash) {
  if (!item) {
    hash.Add("empty");
    return nullptr;
  }
  const std::string kind = item->itemObject ? item->itemObject->name : std::string();
  hash.Add(kind);
  hash.AddInteger(item->level);
  nlohmann::ordered_json dump;
  dump["kind"] = kind;
  // Counted from 0; the tile's label shows it plus one.
  dump["level"] = item->level;
  return dump;
}

}  // namespace

nlohmann::ordered_json DumpMergeField(const Scene& scene, StateHash& hash) {
  const MergeField* field = scene.FindObjectOfType<MergeField>(true);
  if (!field) return nullptr;
  const Camera* camera = field->mainCamera ? field->mainCamera : Camera::Main(scene);
  const Transform* root = field->fieldRoot ? field->fieldRoot : &field->GetTransform();
  const bool shown = root->GetObject().ActiveInHierarchy();
  hash.AddInteger(shown ? 1 : 0);

  nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
  for (const FieldTile* tile : field->allTiles) {
    if (!tile) continue;
    nlohmann::ordered_json entry;
    if (camera) {
      const glm::vec3 screen = camera->WorldToScreenPoint(tile->GetTransform().Position());
      hash.AddFloat(screen.x);
      hash.AddFloat(screen.y);
      entry["screen"] = {screen.x, screen.y};
    } else {
      entry["screen"] = nullptr;
    }
    entry["item"] = DumpItem(tile->PlacedItem(), hash);
    tiles.push_back(std::move(entry));
  }
  nlohmann::ordered_json dump;
  dump["shown"] = shown;
  dump["tiles"] = std::move(tiles);
  return dump;
}

}  // namespace fl::app

/*
 * Writes the merge field as JSON and feeds the same state into a running hash. DumpMergeField
 * finds the field, then goes through its tiles in order; for each one it adds the screen position
 * and lets DumpItem add the item through HashValue. The hash depends on the order of these calls,
 * so moving one changes the result for an unchanged game.
 */
#include "app/merge_field_dump.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/assets/content_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/field_tile.hpp"
#include "game/merge/item_craft.hpp"
#include "game/merge/merge_field.hpp"

namespace fl::app {

namespace {

// Hashes a dumped value the way the dump shows it; a missing value hashes as empty text.
void HashValue(const nlohmann::ordered_json& value, StateHash& hash) {
  if (value.is_string()) {
    hash.Add(value.get<std::string>());
  } else if (value.is_null()) {
    hash.Add("");
  } else if (value.is_boolean()) {
    hash.AddInteger(value.get<bool>() ? 1 : 0);
  } else if (value.is_number_integer()) {
    hash.AddInteger(value.get<std::int64_t>());
  } else if (value.is_number()) {
    hash.AddFloat(value.get<float>());
  } else {
    // Arrays and objects are hashed element by element in their stored order; the keys of an
    // object do not enter the hash.
    for (const auto& element : value) HashValue(element, hash);
  }
}

// The item's dumped fields, as its component type describes them.
nlohmann::ordered_json DumpItem(const ItemCraft* item, StateHash& hash) {
  if (!item) {
    // An empty tile still adds a marker, so moving an item from one tile to another changes the
    // hash.
    hash.Add("empty");
    return nullptr;
  }
  const auto* type = assets::ContentRegistry::Game().FindComponent(typeid(ItemCraft));
  // A missing dump function is a programming error in the registration, so it throws instead of
  // writing a dump without the item's fields.
  if (!type || !type->dump) throw std::logic_error("ItemCraft is registered without the fields it dumps");
  nlohmann::ordered_json dump = type->dump(*item);
  for (const auto& [name, value] : dump.items()) HashValue(value, hash);
  return dump;
}

}  // namespace

nlohmann::ordered_json DumpMergeField(const Scene& scene, StateHash& hash) {
  const MergeField* field = scene.FindObjectOfType<MergeField>(true);
  if (!field) return nullptr;
  // The field's own camera comes first and the scene's main camera is the fallback; with neither,
  // the tiles are listed with a null screen position.
  const Camera* camera = field->mainCamera ? field->mainCamera : Camera::Main(scene);
  const Transform* root = field->fieldRoot ? field->fieldRoot : &field->GetTransform();
  const bool shown = root->GetObject().ActiveInHierarchy();
  hash.AddInteger(shown ? 1 : 0);

  nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
  for (const FieldTile* tile : field->allTiles) {
    // Null slots leave no entry, so an index in the dump can be lower than the tile's index in
    // allTiles.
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

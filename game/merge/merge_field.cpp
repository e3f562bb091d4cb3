/*
 * Keeps items on tiles: it gathers the tiles, places items on them with or without a tween,
 * empties them and slides the whole field down and back. Placement goes through the four-argument
 * Place, which records the item in the tile, moves it and announces it on the level's message bus.
 * The tiles are the only record of what is on the field, so counting, listing and clearing all
 * walk allTiles.
 */
#include "game/merge/merge_field.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/random.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/tween.hpp"
#include "game/core/game_exceptions.hpp"
#include "game/core/game_level.hpp"
#include "game/merge/field_builder.hpp"
#include "game/merge/field_tile.hpp"
#include "game/merge/item_craft.hpp"

namespace fl {

namespace {

// Placements in the same frame share its clock time exactly; the tolerance only absorbs rounding.
bool SameTime(double a, double b) {
  // The tolerance grows with the clock: 0.000001 s up to one second, 0.001 s at 1000 s.
  return std::fabs(a - b) < 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace

void MergeField::Awake() {
  // The builder goes first so that the search for tiles also sees what it has built.
  if (auto* builder = GetComponent<FieldBuilder>()) builder->Build();
  GatherTiles();
}

void MergeField::OnEnable() {
  // Subscribed once, when first active, for the field's whole life.
  if (subscribed_ || !GameLevel::Instance()) return;
  // Set only once a level exists, so enabling the field earlier leaves the subscription to a later
  // enable.
  subscribed_ = true;
  MessageBus& bus = GameLevel::Instance()->MessagesBus();
  bus.Subscribe<GameMessages::SetMergeFieldState>(this, &MergeField::OnSetMergeFieldState);
  bus.Subscribe<GameMessages::FightingStateChange>(this, &MergeField::OnFightingStateChange);
}

void MergeField::GatherTiles() {
  if (!allTiles.empty()) return;
  Transform& below = fieldRoot ? *fieldRoot : GetTransform();
  allTiles = below.GetObject().GetComponentsInChildren<FieldTile>(true);
}

void MergeField::OnSetMergeFieldState(const GameMessages::SetMergeFieldState& message) {
  if (fieldRoot) fieldRoot->GetObject().SetActive(message.IsAvailable);
  EquipmentLogicLocked = message.EquipmentLogicLocked;
}

void MergeField::OnFightingStateChange(const GameMessages::FightingStateChange& message) {
  // Only the start of a fight acts here; showing the field again is left to SetMergeFieldState.
  if (message.IsFighting && fieldRoot) fieldRoot->GetObject().SetActive(false);
}

void MergeField::Place(ItemCraft& item, FieldTile& tile, bool immediate) {
  Place(item, tile, placeInterval, immediate);
}

void MergeField::Place(ItemCraft& item, FieldTile& tile, float delay, bool immediate) {
  Transform& itemTransform = item.GetTransform();
  // Parented first, because the target below is a local position under fieldRoot.
  itemTransform.SetParent(fieldRoot);
  // Only the new tile is updated. A caller moving an item from another tile must empty that one
  // itself.
  tile.SetPlacedItem(&item);

  // Several items placed in one frame move one after another.
  const double now = GetScene().GetClock().Time();
  float startDelay = 0.f;
  if (SameTime(lastItemPlaceTime_, now)) {
    // With a delay of 0.3, three items placed in one frame start after 0, 0.3 and 0.6 seconds.
    // Immediate placements are counted too.
    ++oneTimeItemsCount_;
    startDelay = static_cast<float>(oneTimeItemsCount_) * delay;
  } else {
    oneTimeItemsCount_ = 0;
  }

  // The tile's local position is used as one under fieldRoot, so both must be laid out in the same
  // space.
  glm::vec3 target = tile.GetTransform().LocalPosition() + item.tileLocalPosition;
  target.z -= objectOffset;
  const glm::quat identity(1.f, 0.f, 0.f, 0.f);
  if (immediate) {
    itemTransform.SetLocalPosition(target);
    itemTransform.SetLocalRotation(identity);
    itemTransform.SetLocalScale(glm::vec3(item.cellScale));
  } else {
    // An earlier move may still be running and would pull the item elsewhere.
    Tween::KillAll(itemTransform);
    Tween::LocalPosition(itemTransform, target, smoothDuration).SetDelay(startDelay);
    Tween::LocalRotation(itemTransform, identity, smoothDuration).SetDelay(startDelay);
    Tween::Scale(itemTransform, item.cellScale, smoothDuration).SetDelay(startDelay);
  }

  item.OnPlacedToTile();
  SetObjectHierarchyLayer(itemTransform, itemInFieldLayer);
  lastItemPlaceTime_ = now;
  if (GameLevel::Instance())
    GameLevel::Instance()->MessagesBus().Publish(
        GameMessages::ItemPlaced{&tile.GetTransform(), &itemTransform});
}

void MergeField::PlaceRandom(ItemCraft& item, bool immediate, bool shakeIfFull) {
  // Collecting the free tiles first lets one draw settle the choice, with no retries on taken
  // tiles.
  std::vector<FieldTile*> empty;
  for (FieldTile* tile : allTiles) {
    if (tile && tile->IsEmpty()) empty.push_back(tile);
  }
  if (!empty.empty()) {
    FieldTile& tile =
        *empty[static_cast<std::size_t>(GlobalRandom().Range(0, static_cast<int>(empty.size())))];
    Place(item, tile, placeInterval, immediate);
    return;
  }
  if (shakeIfFull && fieldRoot)
    Tween::ShakePosition(*fieldRoot, shakeDuration, shakeStrength, shakeVibrato, shakeRandomness, true);
  throw GameExceptions::InventoryFullException();
}

void MergeField::PlaceRandom(Object& item, bool immediately, bool shakeWhenFull) {
  auto* craft = item.GetComponent<ItemCraft>();
  if (!craft) throw std::invalid_argument("MergeField: \"" + item.Name() + "\" carries no ItemCraft");
  PlaceRandom(*craft, immediately, shakeWhenFull);
}

void MergeField::Clear() {
  for (FieldTile* tile : allTiles) {
    if (!tile) continue;
    if (ItemCraft* item = tile->PlacedItem()) GetScene().Destroy(item->GetObject());
    // This also ends the hold of a drag in progress: Drag and Release leave the item alone once
    // its tile no longer records it.
    tile->SetPlacedItem(nullptr);
  }
}

int MergeField::ItemsCount() const {
  return static_cast<int>(std::count_if(allTiles.begin(), allTiles.end(),
                                        [](const FieldTile* tile) { return tile && !tile->IsEmpty(); }));
}

std::vector<const ItemObject*> MergeField::GetPlayerItems() const {
  std::vector<const ItemObject*> items;
  for (const FieldTile* tile : allTiles) {
    if (const ItemCraft* item = tile ? tile->PlacedItem() : nullptr) items.push_back(item->itemObject);
  }
  return items;
}

void MergeField::ToScaledDown() {
  if (!isFieldScaledDown_) ScaleTo(true);
}

void MergeField::ToDefaultScaled() {
  if (isFieldScaledDown_) ScaleTo(false);
}

void MergeField::ScaleTo(bool down) {
  // Flipped before the tween runs, so a repeated call does not restart it and IsScaledDown reports
  // the goal, not the current pose.
  isFieldScaledDown_ = down;
  if (!fieldRoot) return;
  Transform* root = fieldRoot;
  const float height = scaleDownHeight;
  const float factor = scaleDownFactor;
  // Two running tweens would both write the root's height and scale.
  scaleTween_.Kill();
  scaleTween_ = Tween::Value(*this, down ? 0.f : 1.f, down ? 1.f : 0.f, scaleDownDuration,
                             [root, height, factor](float v) {
                               const float t = std::clamp(v, 0.f, 1.f);
                               glm::vec3 position = root->LocalPosition();
                               // The height is written outright, so the root rests at y 0. With
                               // height -1 and factor 0.8, halfway gives y -0.5 and scale 0.9.
                               position.y = height * t;
                               root->SetLocalPosition(position);
                               root->SetLocalScale(glm::vec3(1.f + (factor - 1.f) * t));
                             });
}

void MergeField::SetObjectHierarchyLayer(Transform& root, int layer) {
  root.GetObject().SetLayerRecursively(layer);
}

}  // namespace fl

// The merge field's pointer handling: drag, drop, merge.
#include <algorithm>

#include "engine/input/input_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/label_screen_rect.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/game_level.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/field_tile.hpp"
#include "game/merge/item_auto_upgrade.hpp"
#include "game/merge/item_craft.hpp"
#include "game/merge/merge_decision.hpp"
#include "game/merge/merge_field.hpp"
#include "game/merge/merge_result.hpp"
#include "game/merge/receipt_object.hpp"
#include "game/merge/receipts_database.hpp"

namespace fl {

namespace {

// How far above its tile's centre the merge phrase appears, in field units (one tile is one unit).
constexpr float kLabelRise = 1.05f;

// Origin and direction are passed on unchanged, so a hit's distance can be used with the camera
// ray's GetPoint while dragging.
physics::Ray ToPhysics(const Ray& ray) {
  return {ray.origin, ray.direction};
}

void Publish(auto message) {
  // Without a running level the message is dropped, so the field also works in a scene that has
  // none.
  if (GameLevel::Instance()) GameLevel::Instance()->MessagesBus().Publish(message);
}

// The phrase keeps this far from the safe area's edges.
constexpr float kLabelMarginDp = 8.f;

// A phrase over a tile at the field's edge would run past the screen's: move it inside the safe area (the
// whole screen when there is no UI).
void KeepInSafeArea(TextLabel& phrase, const Camera& camera) {
  // Without a UI there is no density to convert with, so the margin stays 8 plain pixels: a 1080 x
  // 1920 screen leaves x 8 to 1072 and y 8 to 1912.
  Rect area{0.f, 0.f, static_cast<float>(camera.ScreenWidth()), static_cast<float>(camera.ScreenHeight())};
  float margin = kLabelMarginDp;
  if (const UiSystem* ui = UiSystem::Find(phrase.GetScene())) {
    const ScreenInfo screen = ui->Screen();
    area = screen.safeArea;
    margin = DpToPixels(screen, kLabelMarginDp);
  }
  MoveLabelInto(
      phrase, camera,
      Rect::MinMax(area.xMin() + margin, area.yMin() + margin, area.xMax() - margin, area.yMax() - margin));
}

}  // namespace

Camera* MergeField::PointerCamera() const {
  return mainCamera ? mainCamera : Camera::Main(GetScene());
}

const ReceiptsDatabase* MergeField::Recipes() const {
  return ReceiptsDatabase::Of(GetScene());
}

// Each frame fits the field to the screen, finds the tile under the pointer and then handles
// press, drag and release in that order. A press and release within one frame therefore still make
// a complete drag.
void MergeField::Update() {
  Camera* camera = PointerCamera();
  if (!camera) return;
  const float aspect = static_cast<float>(camera->ScreenWidth()) / static_cast<float>(camera->ScreenHeight());
  // With the reference at 9/16, a 1080 x 1920 screen gives scale 1 and a 1536 x 2048 screen about
  // 1.33.
  GetTransform().SetLocalScale(glm::vec3(aspect / referenceRatio));

  const Input& input = InputSystem::Of(GetScene());
  const Ray ray = camera->ScreenPointToRay(glm::vec3(input.PointerPosition(), 0.f));
  const auto hit =
      physics::PhysicsWorld::Of(GetScene()).Raycast(ToPhysics(ray), physics::kInfinity, tilesLayerMask);
  // The collider may sit on a child of the tile, so the search goes up through its parents.
  selectedTile_ = hit ? hit->collider->GetObject().GetComponentInParent<FieldTile>() : nullptr;
  // Frozen during a drag, so the carried item keeps the distance at which it was picked up.
  if (selectedTile_ && !isDragging_) depth_ = hit->distance;

  // A selected tile implies a hit, which makes reading hit->point valid here.
  if (input.WorldPointerPressedThisFrame() && !isDragging_ && selectedTile_ && !selectedTile_->IsEmpty())
    BeginDrag(*selectedTile_, hit->point);
  if (isDragging_) Drag(input, *camera);
  if (input.WorldPointerReleasedThisFrame() && isDragging_) Release(input.PointerViewportPosition().y);
}

void MergeField::BeginDrag(FieldTile& tile, const glm::vec3& hitPoint) {
  draggingItem_ = tile.PlacedItem();
  SetObjectHierarchyLayer(draggingItem_->GetTransform(), itemInDragLayer);
  draggingItem_->OnTakeFromTile();
  // The tile keeps the item while it is carried, so a return finds its place.
  itemTile_ = &tile;
  // Keeps the item from jumping so that its origin lies under the pointer; it stays held at the
  // point where it was grabbed.
  dragOffset_ = draggingItem_->GetTransform().Position() - hitPoint;
  isDragging_ = true;
  // Comes last because the marking reads both itemTile_ and draggingItem_.
  MarkTiles();
}

void MergeField::MarkTiles() {
  const ReceiptsDatabase* recipes = Recipes();
  for (FieldTile* tile : allTiles) {
    if (!tile) continue;
    const ItemCraft* item = tile->PlacedItem();
    // Empty tiles and the item's own tile count as valid drops, as the item can move there or go
    // back. Testing for no item first also protects the dereferences that follow.
    const bool canCraft = !item || tile == itemTile_ ||
                          (recipes && recipes->GetReceipt(draggingItem_->itemObject, item->itemObject)) ||
                          CanLevelUp(*draggingItem_, *item);
    tile->SetCanCraft(canCraft);
  }
}

void MergeField::Drag(const Input& input, const Camera& camera) const {
  // The item was destroyed by someone else while carried; the release still ends the drag.
  if (!itemTile_ || itemTile_->PlacedItem() != draggingItem_) return;
  const Ray ray = camera.ScreenPointToRay(glm::vec3(input.PointerPosition(), 0.f));
  Transform& item = draggingItem_->GetTransform();
  // Grabbed at distance 10, the item is carried at 9.5 along the ray, plus the grab offset.
  item.SetPosition(ray.GetPoint(depth_ - dragDepthOffset) + dragOffset_);
  const float y = std::clamp(input.PointerViewportPosition().y, 0.f, 1.f);
  // Grows with the pointer's height: with dragScaleUp 1.5 the scale is 1 at the bottom, 1.25
  // halfway and 1.5 at the top.
  item.SetLocalScale(glm::vec3(1.f + (dragScaleUp - 1.f) * y));
}

void MergeField::Release(float viewportY) {
  // Only the pointers are compared, so a destroyed item is not read. Whoever removes a carried
  // item must also empty its tile for this to notice.
  const bool itemAlive = itemTile_ && itemTile_->PlacedItem() == draggingItem_;
  if (itemAlive) {
    if (!selectedTile_) {
      ReleaseOverNoTile(viewportY);
    } else if (selectedTile_->IsEmpty()) {
      // Place fills the new tile only; without this the item would be recorded in two tiles.
      itemTile_->SetPlacedItem(nullptr);
      Place(*draggingItem_, *selectedTile_, placeInterval, false);
    } else {
      const ReceiptsDatabase* recipes = Recipes();
      // Dropping onto its own tile never merges, even where a recipe X + X exists.
      const auto outcome = selectedTile_ == itemTile_ || !recipes
                               ? std::nullopt
                               : DecideMerge(*recipes, *draggingItem_, *selectedTile_->PlacedItem());
      // A recipe with no result kind counts as no merge, and the item goes back.
      if (outcome && outcome->result) {
        Merge(*outcome);
      } else {
        ReturnToItsTile();
      }
    }
  }
  // Runs even when the item is gone; otherwise the tiles would keep their drag marks and no new
  // drag could begin.
  for (FieldTile* tile : allTiles) {
    if (tile) tile->SetCanCraft(true);
  }
  itemTile_ = nullptr;
  draggingItem_ = nullptr;
  isDragging_ = false;
}

void MergeField::ReleaseOverNoTile(float viewportY) {
  // Viewport height grows upwards, so a zone of 0.3 begins above 0.7.
  const bool inTopZone = viewportY > 1.f - topZoneSize;
  if (!inTopZone || EquipmentLogicLocked || !draggingItem_->itemObject ||
      !draggingItem_->itemObject->equipable) {
    ReturnToItsTile();
    return;
  }
  // The item leaves the field; the equipment takes it from here.
  Tween::KillAll(draggingItem_->GetTransform());
  // Emptied before the request goes out, so its receivers already find the tile free.
  itemTile_->SetPlacedItem(nullptr);
  SetObjectHierarchyLayer(draggingItem_->GetTransform(), itemDefaultLayer);
  Publish(GameMessages::PlayerEquipItemRequest{draggingItem_});
}

void MergeField::ReturnToItsTile() {
  // Placing it again where it is recorded glides it back and restores its layer and scale.
  Place(*draggingItem_, *itemTile_, placeInterval, false);
}

void MergeField::Merge(const MergeOutcome& outcome) {
  Scene& scene = GetScene();
  FieldTile& target = *selectedTile_;
  // Remembered now, because both items are destroyed before the closing message needs their kinds.
  const ItemObject* draggedKind = draggingItem_->itemObject;
  const ItemObject* targetKind = target.PlacedItem()->itemObject;

  scene.Destroy(draggingItem_->GetObject());
  scene.Destroy(target.PlacedItem()->GetObject());
  // Both tiles are emptied at once, so the target can take the result and the dragged item's tile
  // becomes free.
  itemTile_->SetPlacedItem(nullptr);
  target.SetPlacedItem(nullptr);

  Object& resultObject = scene.Instantiate(*outcome.result->itemTemplate, fieldRoot);
  auto* result = resultObject.GetComponent<ItemCraft>();
  if (!result)
    throw std::logic_error("MergeField: the template of \"" + outcome.result->name + "\" has no ItemCraft");
  if (const ItemAutoUpgrade* table = outcome.result->itemAutoUpgrade;
      table && !table->upgradeLevels.empty()) {
    // A table shorter than the level shows its last look.
    const int last = static_cast<int>(table->upgradeLevels.size()) - 1;
    // With four entries, a level 5 item keeps its level 5 but shows entry 3.
    result->SetUpgradeLevel(outcome.level, table->Get(std::min(outcome.level, last)));
  } else {
    result->level = outcome.level;
  }

  const glm::vec3 targetPosition = target.GetTransform().Position();
  if (mergeEffect) {
    // One shared effect serves every merge, so it is moved to the tile before it plays.
    mergeEffect->GetTransform().SetPosition(targetPosition);
    mergeEffect->Play();
  }
  resultObject.GetTransform().SetPosition(targetPosition);
  Publish(GameMessages::Merged{});
  // Placed immediately, so the result appears on the tile without gliding there.
  Place(*result, target, placeInterval, true);

  if (mergeResult) {
    Object& label = scene.Instantiate(*mergeResult, fieldRoot);
    // Above the new item's tile and in front of it, so neither the item nor the tile hides the phrase.
    glm::vec3 labelPosition = target.GetTransform().LocalPosition();
    labelPosition.y += kLabelRise;
    // An item lies one objectOffset in front of its tile; at 0.5 the phrase sits 1.5 in front.
    labelPosition.z -= 3.f * objectOffset;
    label.GetTransform().SetLocalPosition(labelPosition);
    label.GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (auto* phrase = label.GetComponent<MergeResult>()) {
      // A plain level-up has no recipe to take a phrase from. The text is set before the label is
      // moved, since its extent depends on it.
      if (outcome.receipt) {
        phrase->SetResult(*outcome.receipt);
      } else {
        phrase->SetResultGood();
      }
      if (const Camera* camera = PointerCamera(); camera && phrase->text)
        KeepInSafeArea(*phrase->text, *camera);
    }
  }
  Publish(GameMessages::ItemMerged{draggedKind, targetKind, outcome.result});
}

}  // namespace fl

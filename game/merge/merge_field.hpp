#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/lifetime.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/templates.hpp"
#include "engine/time/tween_runner.hpp"
#include "game/core/game_messages.hpp"
#include "game/levels/level_ports.hpp"

namespace fl {

class Camera;
class FieldTile;
class Input;
class ItemCraft;
class ItemObject;
class ParticleSystem;
class ReceiptsDatabase;
class Transform;
struct MergeOutcome;

// The grid of tiles in front of the camera on which the player's merge items lie. The player drags an item
// with the pointer onto an empty tile (move), onto another item (merge by recipe or level-up) or up into the
// top zone of the screen (equip).
class MergeField : public Component, public IMergeField {
 public:
  physics::LayerMask tilesLayerMask = physics::LayerMask::All();
  // Items sit this far towards the camera from their tile (local units).
  float objectOffset = 0.5f;
  // The pointer ray's camera; the main camera when unset.
  Camera* mainCamera = nullptr;
  float smoothDuration = 0.3f;
  // Extra start delay of each further item placed in the same frame.
  float placeInterval = 0.3f;
  // Gathered below the field when none are given.
  std::vector<FieldTile*> allTiles;
  ParticleSystem* mergeEffect = nullptr;
  // Fraction of the screen height, from the top, in which a release equips.
  float topZoneSize = 0.5f;
  float dragScaleUp = 1.5f;
  // The visible field; items are parented to it.
  Transform* fieldRoot = nullptr;
  const ObjectTemplate* mergeResult = nullptr;
  // Screen width / height at which the field has scale 1.
  float referenceRatio = 9.f / 16.f;
  int itemDefaultLayer = 0;
  int itemInDragLayer = 14;
  int itemInFieldLayer = 15;
  float scaleDownFactor = 1.f;
  float scaleDownHeight = 0.f;
  float scaleDownDuration = 0.3f;
  float shakeDuration = 0.3f;
  glm::vec3 shakeStrength{0.1f, 0.f, 0.f};
  int shakeVibrato = 10;
  float shakeRandomness = 90.f;
  // The dragged item travels this much closer to the camera than the tile plane.
  static constexpr float dragDepthOffset = 0.5f;

  // Dropping a weapon in the top zone is refused while set.
  bool EquipmentLogicLocked = false;

  void Place(ItemCraft& item, FieldTile& tile, bool immediate);
  void Place(ItemCraft& item, FieldTile& tile, float delay, bool immediate);
  // On a random free tile; throws GameExceptions::InventoryFullException (after shaking the field when
  // asked) when there is none, and the item stays where it is.
  void PlaceRandom(ItemCraft& item, bool immediate, bool shakeIfFull);
  // The same for an item object; throws std::invalid_argument when it carries no ItemCraft.
  void PlaceRandom(Object& item, bool immediately, bool shakeWhenFull) override;
  void Clear() override;
  int ItemsCount() const;
  // The kinds on the field in tile order, one entry per item.
  std::vector<const ItemObject*> GetPlayerItems() const;
  void ToScaledDown();
  void ToDefaultScaled() override;
  bool IsScaledDown() const { return isFieldScaledDown_; }
  bool IsDragging() const { return isDragging_; }
  static void SetObjectHierarchyLayer(Transform& root, int layer);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void OnSetMergeFieldState(const GameMessages::SetMergeFieldState& message);
  void OnFightingStateChange(const GameMessages::FightingStateChange& message);
  void GatherTiles();
  Camera* PointerCamera() const;
  void BeginDrag(FieldTile& tile, const glm::vec3& hitPoint);
  void MarkTiles();
  void Drag(const Input& input, const Camera& camera) const;
  void Release(float viewportY);
  void ReleaseOverNoTile(float viewportY);
  void ReturnToItsTile();
  void Merge(const MergeOutcome& outcome);
  void ScaleTo(bool down);
  const ReceiptsDatabase* Recipes() const;

  FieldTile* itemTile_ = nullptr;
  FieldTile* selectedTile_ = nullptr;
  ItemCraft* draggingItem_ = nullptr;
  float depth_ = 0.f;
  glm::vec3 dragOffset_{0.f};
  bool isDragging_ = false;
  double lastItemPlaceTime_ = -1.0;
  int oneTimeItemsCount_ = 0;
  bool isFieldScaledDown_ = false;
  TweenHandle scaleTween_;
  bool subscribed_ = false;
};

}  // namespace fl

/*
 * Sets up a small running game around a merge field for the tests in this directory. The
 * constructor attaches the systems, creates the level and its bus, builds the field under the
 * camera, and subscribes a recorder to the field's messages. Tests then define kinds with Kind,
 * Table and Recipe, bring items in with Spawn or Put, and act through Pointer, Drag or the field
 * itself. Nothing advances by itself: queued input and motion take effect when a test runs frames.
 * Kinds, templates, recipes and tables live in the fixture and are referred to by address.
 */
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "engine/time/time_systems.hpp"
#include "game/core/game_level.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/field_builder.hpp"
#include "game/merge/field_tile.hpp"
#include "game/merge/item_auto_upgrade.hpp"
#include "game/merge/item_craft.hpp"
#include "game/merge/merge_field.hpp"
#include "game/merge/receipt_object.hpp"
#include "game/merge/receipts_database.hpp"

namespace fl::test {

// Writes down what the field posts, in order.
class BusRecorder : public Component {
 public:
  void OnPlaced(const GameMessages::ItemPlaced&) { log.push_back("placed"); }
  void OnMerged(const GameMessages::Merged&) { log.push_back("merged"); }
  void OnItemMerged(const GameMessages::ItemMerged& message) {
    itemMerged.push_back(message);
    log.push_back("item merged");
  }
  // Kept out of `log`, so tests that compare the log's order do not see equip requests there.
  void OnEquipRequest(const GameMessages::PlayerEquipItemRequest& message) {
    equipRequests.push_back(message.item);
  }

  std::vector<std::string> log;
  // Copies of the messages. They name item kinds, which the fixture owns, so they stay readable
  // after the merged items are destroyed.
  std::vector<GameMessages::ItemMerged> itemMerged;
  // The items belong to the scene; a pointer here is good just as long as its item lives.
  std::vector<ItemCraft*> equipRequests;
};

// A scene with a camera looking along +Z at a 2 × 2 merge field below the screen's middle, the level bus,
// input, physics and tweens, and item kinds built from code templates.
class FieldFixture : public ::testing::Test {
 protected:
  FieldFixture() {
    TimeSystems::Attach(scene_);
    physics::PhysicsWorld::Attach(scene_);
    scene_.Systems().Bind<PreferenceStore>(store_);
    // The level comes before the field and the subscriptions, because Bus() goes through
    // GameLevel::Instance().
    scene_.CreateObject("Level").AddComponent<GameLevel>();
    database_ = &scene_.CreateObject("Recipes").AddComponent<ReceiptsDatabase>();

    Object& cameraObject = scene_.CreateObject("Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    camera_ = &cameraObject.AddComponent<Camera>();

    Object& fieldObject = scene_.CreateObject("Field", &cameraObject.GetTransform());
    // Inactive while it is being configured, so the builder and the field do not start before
    // their count, parents and layer mask are set; the SetActive(true) below starts them.
    fieldObject.SetActive(false);
    // Below the camera's axis and five units ahead, which leaves the upper part of the screen free
    // for the top zone.
    fieldObject.GetTransform().SetLocalPosition({0.f, -1.4f, 5.f});
    Object& root = scene_.CreateObject("Field Root", &fieldObject.GetTransform());
    auto& builder = fieldObject.AddComponent<FieldBuilder>();
    builder.count = 2;
    builder.tilesParent = &root.GetTransform();
    // The shipped field's labels: its rows read Default, Fire, Frost, Electric from the left.
    builder.damageLabels = {
        {DamageType::Electric}, {DamageType::Frost}, {DamageType::Fire}, {DamageType::Default}};
    field_ = &fieldObject.AddComponent<MergeField>();
    field_->fieldRoot = &root.GetTransform();
    // Taken from the builder's own layer, so the field searches the layer on which the tiles are
    // built.
    field_->tilesLayerMask = physics::LayerMask::Only(builder.tilesLayer);
    fieldObject.SetActive(true);
    recorder_ = &scene_.CreateObject("Recorder").AddComponent<BusRecorder>();
    Bus().Subscribe<GameMessages::ItemPlaced>(recorder_, &BusRecorder::OnPlaced);
    Bus().Subscribe<GameMessages::Merged>(recorder_, &BusRecorder::OnMerged);
    Bus().Subscribe<GameMessages::ItemMerged>(recorder_, &BusRecorder::OnItemMerged);
    Bus().Subscribe<GameMessages::PlayerEquipItemRequest>(recorder_, &BusRecorder::OnEquipRequest);
    // One frame before the test body, so it begins with a field that has already run.
    scene_.RunFrame();
  }

  MessageBus& Bus() { return GameLevel::Instance()->MessagesBus(); }

  // An upgrade table of `levels` entries.
  const ItemAutoUpgrade& Table(int levels) {
    ItemAutoUpgrade& table = tables_.emplace_back();
    // The entries keep their default values; the tests rely on their number. Levels count from 0,
    // so Table(3) makes 2 the last level.
    table.upgradeLevels.resize(static_cast<std::size_t>(levels));
    return table;
  }

  // Stores the kind and a template that creates its items. Each call makes a new kind even for a
  // name already used, and kinds are told apart by address, so keep the returned reference to make
  // several items of one kind.
  const ItemObject& Kind(const std::string& name, bool equipable = false,
                         const ItemAutoUpgrade* table = nullptr, ItemRarity rarity = ItemRarity::Default) {
    ItemObject& item = kinds_.emplace_back();
    item.name = name;
    item.itemName = name;
    item.equipable = equipable;
    item.rarity = rarity;
    item.autoUpgrade = table != nullptr;
    item.itemAutoUpgrade = table;
    // The template captures the stored kind by reference and reads it when an item is created, so
    // later changes to the kind show in items spawned afterwards.
    templates_.emplace_back([&item](Scene& target, Transform* parent) -> Object& {
      Object& object = target.CreateObject(item.name, parent);
      object.AddComponent<ItemCraft>().itemObject = &item;
      // A child object, so that a test can see whether a layer change reaches the item's children
      // too.
      target.CreateObject("Look", &object.GetTransform());
      return object;
    });
    item.itemTemplate = &templates_.back();
    return item;
  }

  void Recipe(const ItemObject& a, const ItemObject& b, const ItemObject& result, bool bad = false) {
    // The database holds a pointer to the stored recipe. It is read at merge time, so recipes can
    // be added after items have been placed.
    database_->receipts.push_back(&recipes_.emplace_back(ReceiptObject{&a, &b, &result, bad}));
  }

  // Creates an item that lies on no tile yet. The level is set before any placement, so the tile
  // shows the right one from the start.
  ItemCraft& Spawn(const ItemObject& kind, int level = 0) {
    ItemCraft& item = *scene_.Instantiate(*kind.itemTemplate).GetComponent<ItemCraft>();
    item.level = level;
    return item;
  }

  // Spawns the item and puts it on tile `index` at once.
  ItemCraft& Put(const ItemObject& kind, int index, int level = 0) {
    ItemCraft& item = Spawn(kind, level);
    field_->Place(item, Tile(index), true);
    // Consecutive Puts therefore fall in different frames.
    scene_.RunFrame();
    return item;
  }

  // Throws std::out_of_range for an index outside 0 to 3, negative ones included, since they
  // become huge when cast.
  FieldTile& Tile(int index) { return *field_->allTiles.at(static_cast<std::size_t>(index)); }

  glm::vec2 ScreenOf(const glm::vec3& world) const {
    const glm::vec3 point = camera_->WorldToScreenPoint(world);
    return {point.x, point.y};
  }
  glm::vec2 ScreenOfTile(int index) { return ScreenOf(Tile(index).GetTransform().Position()); }
  // Turns fractions of the screen into pixels: ScreenAt(0.5f, 0.8f) on a 480 × 960 screen is (240,
  // 768).
  glm::vec2 ScreenAt(float viewportX, float viewportY) const {
    return {viewportX * static_cast<float>(camera_->ScreenWidth()),
            viewportY * static_cast<float>(camera_->ScreenHeight())};
  }

  // Just queues the event; it is handled in the next frame that runs.
  void Pointer(InputEvent::Kind kind, const glm::vec2& at) {
    input_.Queue(InputEvent{kind, at.x, at.y, Key::Unknown});
  }

  // Press at `from`, move in two frames to `to`, release there.
  void Drag(const glm::vec2& from, const glm::vec2& to) {
    // The move comes before the press, so the pointer is already over `from` when the button goes
    // down.
    Pointer(InputEvent::Kind::PointerMove, from);
    Pointer(InputEvent::Kind::PointerDown, from);
    scene_.RunFrame();
    Pointer(InputEvent::Kind::PointerMove, (from + to) * 0.5f);
    scene_.RunFrame();
    Pointer(InputEvent::Kind::PointerMove, to);
    scene_.RunFrame();
    Pointer(InputEvent::Kind::PointerUp, to);
    // The drop is decided in this frame, so merge messages can be read right after Drag, but an
    // item that flies back or lands still needs RunSeconds.
    scene_.RunFrame();
  }

  void RunSeconds(float seconds) {
    // Frames count as 1/60 s. Adding 0.5 rounds to the nearest frame, so a product such as 11.9999
    // still gives 12 frames and not 11.
    for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) scene_.RunFrame();
  }

  // Declared before the scene it is bound into, so it is destroyed after it.
  MemoryPreferenceStore store_;
  Scene scene_;
  InputSystem input_{scene_};
  Camera* camera_ = nullptr;
  ReceiptsDatabase* database_ = nullptr;
  MergeField* field_ = nullptr;
  // Deques, because pointers and references to their elements are handed out: emplace_back leaves
  // existing elements where they are, while a growing vector would move them.
  std::deque<ItemObject> kinds_;
  std::deque<FunctionTemplate> templates_;
  std::deque<ReceiptObject> recipes_;
  std::deque<ItemAutoUpgrade> tables_;
  BusRecorder* recorder_ = nullptr;
  std::vector<std::string>& log() { return recorder_->log; }
};

}  // namespace fl::test

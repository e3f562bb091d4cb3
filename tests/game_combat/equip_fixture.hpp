/*
 * Sets up a playable scene for equipment tests: a level, a player and an enemy facing the same
 * bus, a merge field under the camera and the service that equips the player. Tests describe an
 * item with Kind, bring it to life with Spawn or Put, then either publish a request on the bus or
 * drag the item as a finger would. EquipmentLog turns the resulting records into text lines. Time
 * passes only through RunFrame, which several helpers call themselves, so a test has to count
 * those frames when timing matters.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/anim/animator.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/combat/equipper.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/combat/player_equip_service.hpp"
#include "game/core/game_level.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/level_ports.hpp"
#include "game/merge/field_builder.hpp"
#include "game/merge/field_tile.hpp"
#include "game/merge/item_craft.hpp"
#include "game/merge/merge_field.hpp"
#include "game/merge/receipts_database.hpp"

namespace fl::test {

// Writes down the equipment records of the level bus, in the order posted.
class EquipmentLog : public Component {
 public:
  // Lines hold the name as text taken when the record was posted, so they can still be compared
  // after the item has been destroyed.
  void OnNotification(const GameMessages::PlayerEquipItemNotification& record) {
    lines.push_back(std::string("notification ") + Name(record.item));
  }
  void OnEnemyEquip(const EnemyEquip& record) {
    lines.push_back(std::string("enemy equip ") + (record.shield ? "shield " : "weapon ") +
                    Name(record.item));
  }
  void OnReplace(const ReplacePlayerEquipment& record) {
    lines.push_back(std::string("replace ") + Name(record.item));
  }

  std::vector<std::string> lines;

 private:
  // A null item means the hand was emptied, written as "none".
  static std::string Name(const ItemCraft* item) { return item ? item->GetObject().Name() : "none"; }
};

// A level with the player at z 0 and an enemy at z 3 (each with an equipper and empty hands), the player's
// equip service, and a camera looking along +z at a 2 x 2 merge field below the screen's middle, so a test
// can drag items from the field into the top zone as the player does. Item kinds are code templates.
class EquipFixture : public ::testing::Test {
 protected:
  // The log is subscribed before the field, the characters and the service exist, so anything they
  // post while being set up would show in a test's first comparison. The closing frame lets the
  // new components start before the test body runs.
  EquipFixture() {
    TimeSystems::Attach(scene, std::make_unique<FakeWallClock>());
    physics::PhysicsWorld::Attach(scene);
    scene.Systems().Bind<PreferenceStore>(store_);
    level = &scene.CreateObject("Level").AddComponent<GameLevel>();
    scene.CreateObject("Recipes").AddComponent<ReceiptsDatabase>();
    log = &scene.CreateObject("Log").AddComponent<EquipmentLog>();
    Bus().Subscribe<GameMessages::PlayerEquipItemNotification>(log, &EquipmentLog::OnNotification);
    Bus().Subscribe<EnemyEquip>(log, &EquipmentLog::OnEnemyEquip);
    Bus().Subscribe<ReplacePlayerEquipment>(log, &EquipmentLog::OnReplace);

    BuildField();
    player = &AddCharacter("Player", false, 0.f);
    playerEquipper = player->GetComponent<Equipper>();
    enemy = &AddCharacter("Enemy", true, 3.f);
    enemyEquipper = enemy->GetComponent<Equipper>();
    service = &scene.CreateObject("Equip Service").AddComponent<PlayerEquipService>();
    scene.RunFrame();
  }

  MessageBus& Bus() { return level->MessagesBus(); }

  // A character with its animator, controller and equipper; an enemy also has fists.
  PlayerController& AddCharacter(const std::string& name, bool isEnemy, float z) {
    Object& object = scene.CreateObject(name);
    // Kept inactive until the hands and fists are assigned, so the controller and equipper do not
    // wake with unset pivots.
    object.SetActive(false);
    object.GetTransform().SetPosition({0.f, 0.f, z});
    object.AddComponent<Animator>();
    auto& controller = object.AddComponent<PlayerController>();
    controller.isEnemy = isEnemy;
    auto& equipper = object.AddComponent<Equipper>();
    equipper.playerEquip = !isEnemy;
    // The hands are children, so they move with the character. For the enemy at z 3 the weapon
    // hand lies at (0.3, 1, 3.2).
    Object& weaponHand = scene.CreateObject(name + " Weapon Hand", &object.GetTransform());
    weaponHand.GetTransform().SetLocalPosition({0.3f, 1.f, 0.2f});
    equipper.oneHandedPivot = &weaponHand.GetTransform();
    Object& shieldHand = scene.CreateObject(name + " Shield Hand", &object.GetTransform());
    shieldHand.GetTransform().SetLocalPosition({-0.3f, 1.f, 0.2f});
    equipper.shieldPivot = &shieldHand.GetTransform();
    // The player gets no fists, so tests must not read `playerEquipper->fists` as set.
    if (isEnemy) {
      equipper.fists =
          &scene.CreateObject(name + " Fists", &weaponHand.GetTransform()).AddComponent<ItemWeapon>();
    }
    object.SetActive(true);
    return controller;
  }

  // An equipable kind whose template builds the item root with its ItemCraft, then lets `dress` add parts.
  const ItemObject& Kind(const std::string& name, std::function<void(Object&)> dress) {
    // Deques leave existing elements in place when they grow, so references to earlier kinds and
    // templates hold as more are added.
    ItemObject& kind = kinds_.emplace_back();
    kind.name = name;
    kind.itemName = name;
    kind.equipable = true;
    // `dress` is moved into the template and runs for each item built, after the ItemCraft is on
    // the object. It must hold a callable, since calling an empty std::function throws.
    templates_.emplace_back([&kind, dress = std::move(dress)](Scene& target, Transform* parent) -> Object& {
      Object& object = target.CreateObject(kind.name, parent);
      object.AddComponent<ItemCraft>().itemObject = &kind;
      dress(object);
      return object;
    });
    kind.itemTemplate = &templates_.back();
    return kind;
  }

  // A one-handed weapon held a little forward, turned and shrunk in the hand.
  static void Weapon(Object& object) {
    auto& weapon = object.AddComponent<ItemWeapon>();
    weapon.weaponType = 1;
    // A pose away from zero lets a test tell an item that reached its equipped pose from one
    // merely parented to the hand.
    weapon.equippedPosition = {0.f, 0.1f, 0.25f};
    weapon.equippedRotation = {0.f, 90.f, 30.f};
    weapon.equippedScale = 0.5f;
  }

  // The item is created without a parent and on no tile, and the scene owns it. Renaming tells
  // apart several items of one kind in the log. The kind must have a template whose root carries
  // ItemCraft.
  ItemCraft& Spawn(const ItemObject& kind, const std::string& name) {
    Object& object = scene.Instantiate(*kind.itemTemplate);
    object.SetName(name);
    return *object.GetComponent<ItemCraft>();
  }

  // Spawns the item onto tile `index` at once.
  ItemCraft& Put(const ItemObject& kind, const std::string& name, int index) {
    ItemCraft& item = Spawn(kind, name);
    field->Place(item, Tile(index), true);
    scene.RunFrame();
    return item;
  }

  // On the 2 x 2 field the indices run from 0 to 3. Others throw std::out_of_range, a negative one
  // too, as it turns into a huge unsigned number.
  FieldTile& Tile(int index) { return *field->allTiles.at(static_cast<std::size_t>(index)); }

  // The item on tile `index` dragged up into the top zone and let go there.
  void DragToCharacter(int index) {
    // The tile is projected through the camera, so the press lands on it whatever the screen size.
    // The target is the middle of the width at nine tenths of the height: (500, 1800) on a 1000 x
    // 2000 screen.
    const glm::vec3 at = camera_->WorldToScreenPoint(Tile(index).GetTransform().Position());
    const glm::vec2 from{at.x, at.y};
    const glm::vec2 to{0.5f * static_cast<float>(camera_->ScreenWidth()),
                       0.9f * static_cast<float>(camera_->ScreenHeight())};
    Pointer(InputEvent::Kind::PointerMove, from);
    Pointer(InputEvent::Kind::PointerDown, from);
    scene.RunFrame();
    // Press, halfway point, end and release each get a frame of their own, so the drag is seen as
    // a movement over time and not as one jump. The whole gesture takes four frames.
    Pointer(InputEvent::Kind::PointerMove, (from + to) * 0.5f);
    scene.RunFrame();
    Pointer(InputEvent::Kind::PointerMove, to);
    scene.RunFrame();
    Pointer(InputEvent::Kind::PointerUp, to);
    scene.RunFrame();
  }

  // Every item on the field, in tile order.
  std::vector<ItemCraft*> FieldItems() {
    std::vector<ItemCraft*> items;
    for (FieldTile* tile : field->allTiles) {
      if (tile->PlacedItem()) items.push_back(tile->PlacedItem());
    }
    return items;
  }

  // Counts 60 frames to a second and rounds to the nearest frame: 0.5 gives 30 and 0.6 gives 36.
  // The added half keeps a product just under a whole number from losing a frame.
  void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) scene.RunFrame();
  }

 private:
  void BuildField() {
    Object& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    camera_ = &cameraObject.AddComponent<Camera>();
    // As a child of the camera, the field stays 1.4 below and 5 ahead of it. It is inactive until
    // builder and field have their root, size and mask.
    Object& fieldObject = scene.CreateObject("Field", &cameraObject.GetTransform());
    fieldObject.SetActive(false);
    fieldObject.GetTransform().SetLocalPosition({0.f, -1.4f, 5.f});
    Object& root = scene.CreateObject("Field Root", &fieldObject.GetTransform());
    auto& builder = fieldObject.AddComponent<FieldBuilder>();
    builder.count = 2;
    builder.tilesParent = &root.GetTransform();
    field = &fieldObject.AddComponent<MergeField>();
    field->fieldRoot = &root.GetTransform();
    // Taken from the builder's own layer, so the field looks for tiles on the layer they are built
    // on.
    field->tilesLayerMask = physics::LayerMask::Only(builder.tilesLayer);
    fieldObject.SetActive(true);
    scene.Services().Bind<IMergeField>(*field);
  }

  // Events are only queued here; the caller has to run a frame for them to take effect.
  void Pointer(InputEvent::Kind kind, const glm::vec2& at) {
    input_.Queue(InputEvent{kind, at.x, at.y, Key::Unknown});
  }

  // Declared before `scene`, and so destroyed after it, because its components refer to the store,
  // the kinds and the templates.
  MemoryPreferenceStore store_;
  std::deque<ItemObject> kinds_;
  std::deque<FunctionTemplate> templates_;

 public:
  Scene scene;

 private:
  // Needs a constructed scene to bind to and must go before it does. This order is why public and
  // private sections alternate; regrouping the members by access would change it.
  InputSystem input_{scene};
  Camera* camera_ = nullptr;

 public:
  GameLevel* level = nullptr;
  EquipmentLog* log = nullptr;
  MergeField* field = nullptr;
  PlayerController* player = nullptr;
  PlayerController* enemy = nullptr;
  Equipper* playerEquipper = nullptr;
  Equipper* enemyEquipper = nullptr;
  PlayerEquipService* service = nullptr;
};

}  // namespace fl::test

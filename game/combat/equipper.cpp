/*
 * Moves weapons into and out of characters' hands in answer to equip messages. Each equipper
 * subscribes in Awake to the message of its own side and enters itself in the scene's roster in
 * OnEnable; the message handlers act only while the roster still names it. On the player's path
 * the held weapon goes back to the merge field before the new one flies in, whereas an enemy's
 * weapon takes its pose at once.
 */
#include "game/combat/equipper.hpp"

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/tween.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/core/game_exceptions.hpp"
#include "game/core/game_level.hpp"
#include "game/levels/level_ports.hpp"
#include "game/merge/item_craft.hpp"

namespace fl {

namespace {

// The most recently enabled player and enemy equippers of one scene, kept in its services.
struct EquipperRoster {
  // Handles read as null once their equipper is destroyed, so OnDestroy need not clear these
  // entries.
  Handle<Equipper> player;
  Handle<Equipper> enemy;
};

// Creates the roster on first use and gives its ownership to the scene's services.
EquipperRoster& RosterOf(Scene& scene) {
  if (auto* roster = scene.Services().TryResolve<EquipperRoster>()) return *roster;
  return scene.Services().BindOwned(std::make_unique<EquipperRoster>());
}

// Only looks and never creates, so the result is null when there is no current scene or no
// equipper has been enabled in it.
EquipperRoster* CurrentRoster() {
  Scene* scene = Scene::Current();
  return scene ? scene->Services().TryResolve<EquipperRoster>() : nullptr;
}

ItemWeapon* WeaponOf(const ItemCraft& item) {
  return item.GetComponent<ItemWeapon>();
}

void SetEquippedPose(Transform& transform, const ItemWeapon& weapon) {
  transform.SetLocalPosition(weapon.equippedPosition);
  transform.SetLocalRotation(math::FromEuler(weapon.equippedRotation));
  transform.SetLocalScale(glm::vec3(weapon.equippedScale));
}

// On a free tile, moving there (no shake when the field is full); false when it found no place.
bool PutOnField(IMergeField* field, Object& item) {
  if (!field) return false;
  try {
    // Only a full field counts as finding no place; any other exception goes on to the caller.
    field->PlaceRandom(item, false, false);
    return true;
  } catch (const GameExceptions::InventoryFullException&) {
    return false;
  }
}

}  // namespace

Equipper* Equipper::Player() {
  EquipperRoster* roster = CurrentRoster();
  return roster ? roster->player.Get() : nullptr;
}

Equipper* Equipper::Enemy() {
  EquipperRoster* roster = CurrentRoster();
  return roster ? roster->enemy.Get() : nullptr;
}

void Equipper::Awake() {
  if (!playerAnimator) playerAnimator = GetComponent<Animator>();
  level_ = GameLevel::Of(GetScene());
  GameLevel* level = level_.Get();
  if (!level) return;
  // The side is read once for the subscription, so playerEquip has to be set before Awake. A later
  // change would reach the roster at the next OnEnable but not the subscription.
  if (playerEquip) {
    level->MessagesBus().Subscribe<GameMessages::PlayerEquipItemNotification>(this, &Equipper::OnPlayerEquip);
  } else {
    level->MessagesBus().Subscribe<EnemyEquip>(this, &Equipper::OnEnemyEquip);
  }
}

void Equipper::OnEnable() {
  EquipperRoster& roster = RosterOf(GetScene());
  (playerEquip ? roster.player : roster.enemy) = Handle<Equipper>(this);
}

void Equipper::OnDestroy() {
  GameLevel* level = level_.Get();
  if (!level) return;
  // Awake made just one of these two subscriptions; both are removed without checking which, so
  // the bus has to accept a removal that matches nothing.
  level->MessagesBus().UnSubscribe<GameMessages::PlayerEquipItemNotification>(this, &Equipper::OnPlayerEquip);
  level->MessagesBus().UnSubscribe<EnemyEquip>(this, &Equipper::OnEnemyEquip);
}

bool Equipper::IsCurrent() const {
  return (playerEquip ? Player() : Enemy()) == this;
}

void Equipper::OnPlayerEquip(const GameMessages::PlayerEquipItemNotification& notification) {
  if (IsCurrent()) EquipPlayerWeapon(notification.item);
}

void Equipper::EquipPlayerWeapon(ItemCraft* item) {
  if (!item) return;
  ItemWeapon* weapon = WeaponOf(*item);
  if (!weapon) return;
  // Has to come before equippedItem_ is overwritten, because that handle is how the old weapon is
  // found.
  ReturnHeldWeapon(*item);
  equippedItem_ = item;
  weapon->SetPlayerWeapon(playerEquip);
  weapon->Equip(playerAnimator);
  FlyIntoHand(*weapon);
}

// A weapon still in the hand must not vanish when another replaces it.
void Equipper::ReturnHeldWeapon(const ItemCraft& next) {
  ItemCraft* held = equippedItem_.Get();
  // Equipping the item already held must not send it back to the field.
  if (!held || held == &next) return;
  ItemWeapon* weapon = WeaponOf(*held);
  // equippedItem_ still names a weapon that was since taken away, so IsEquipped decides whether
  // there is anything in the hand to return.
  if (!weapon || !weapon->IsEquipped()) return;
  weapon->Remove();
  Transform& transform = held->GetTransform();
  // A flight into the hand may still be running and would go on moving the item after it has left.
  Tween::KillAll(transform);
  transform.SetParent(nullptr, true);
  Scene& scene = GetScene();
  if (!PutOnField(scene.Services().TryResolve<IMergeField>(), held->GetObject()))
    scene.Destroy(held->GetObject());
}

// The item keeps where it is in the world and travels to its place in the hand.
void Equipper::FlyIntoHand(ItemWeapon& weapon) const {
  Transform& transform = weapon.GetTransform();
  Tween::KillAll(transform);
  // The parent changes before the tweens start, because their targets are local values, measured
  // from the hand.
  transform.SetParent(oneHandedPivot, true);
  Tween::LocalPosition(transform, weapon.equippedPosition, smoothDuration);
  Tween::LocalRotation(transform, math::FromEuler(weapon.equippedRotation), smoothDuration);
  Tween::Scale(transform, weapon.equippedScale, smoothDuration);
}

void Equipper::OnEnemyEquip(const EnemyEquip& record) {
  if (!IsCurrent()) return;
  if (!record.item) {
    // A shield record without an item leaves the weapon hand alone; only an empty weapon record
    // means bare fists.
    if (record.shield) return;
    equippedItem_ = {};
    if (fists) {
      fists->SetPlayerWeapon(false);
      fists->Equip(playerAnimator);
    }
    return;
  }
  ItemWeapon* weapon = WeaponOf(*record.item);
  if (!weapon) return;
  Transform& transform = weapon->GetTransform();
  transform.SetParent(record.shield ? ShieldHand() : oneHandedPivot, true);
  // A shield is not remembered, so EquippedItem refers to the weapon hand and a magnet cannot pull
  // the shield.
  if (!record.shield) equippedItem_ = record.item;
  weapon->SetPlayerWeapon(false);
  weapon->Equip(playerAnimator);
  // Comes after the change of parent, since the pose is local to the hand and replaces the world
  // placement kept above.
  SetEquippedPose(transform, *weapon);
}

}  // namespace fl

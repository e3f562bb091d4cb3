#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/templates.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/combat/weapon_content.hpp"
#include "tests/game_characters/fight_fixture.hpp"

namespace fl::test {

// The two scripted fighters with physics, weapons made in code and every record a weapon posts kept in
// order. A weapon here is a free object (or one hung on a fighter) whose single collision point is a child
// "Tip" at its origin; the test moves it and opens windows the way the holder's controller would.
class WeaponFixture : public FightFixture {
 protected:
  WeaponFixture() {
    physics::PhysicsWorld::Attach(scene);
    // "Detach" is called by name after the holder's death.
    static const assets::ContentRegistry registry = RegistryOf({RegisterWeaponContent});
    Bus().Subscribe<EnemyDamage>(this, &WeaponFixture::OnEnemyDamage);
    Bus().Subscribe<PlayerDamage>(this, &WeaponFixture::OnPlayerDamage);
    Bus().Subscribe<PlayerSetWeaponType>(this, &WeaponFixture::OnPlayerWeaponType);
    Bus().Subscribe<EnemySetWeaponType>(this, &WeaponFixture::OnEnemyWeaponType);
  }

  // The scene outlives this part of the fixture: weapons destroyed with it post to nobody here.
  ~WeaponFixture() override {
    Bus().UnSubscribe<EnemyDamage>(this, &WeaponFixture::OnEnemyDamage);
    Bus().UnSubscribe<PlayerDamage>(this, &WeaponFixture::OnPlayerDamage);
    Bus().UnSubscribe<PlayerSetWeaponType>(this, &WeaponFixture::OnPlayerWeaponType);
    Bus().UnSubscribe<EnemySetWeaponType>(this, &WeaponFixture::OnEnemyWeaponType);
  }

  ItemWeapon& AddWeapon(const char* name, bool playerWeapon, const glm::vec3& position,
                        Transform* parent = nullptr) {
    Object& object = scene.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    Object& tip = scene.CreateObject("Tip", &object.GetTransform());
    auto& weapon = object.AddComponent<ItemWeapon>();
    weapon.collisionPoints = {&tip.GetTransform()};
    weapon.collisionRadius = 0.05f;
    weapon.SetPlayerWeapon(playerWeapon);
    return weapon;
  }

  // Equips the weapon on the side it belongs to and runs the frame in which it starts.
  void EquipAndStart(ItemWeapon& weapon) {
    weapon.Equip(Holder(weapon).PlayerAnimator());
    RunFrames(1);
  }

  PlayerController& Holder(const ItemWeapon& weapon) const {
    return weapon.PlayerWeapon() ? *player : *enemy;
  }

  // A trigger sphere on the character's hit layer, hung on the character so a hit finds its controller.
  physics::SphereCollider& AddTarget(PlayerController& character, const glm::vec3& position, float radius) {
    Object& object = scene.CreateObject("Target", &character.GetTransform());
    object.SetLayer(character.IsEnemy() ? kEnemyLayer : kPlayerLayer);
    object.GetTransform().SetPosition(position);
    auto& collider = object.AddComponent<physics::SphereCollider>();
    collider.SetRadius(radius);
    collider.SetTrigger(true);
    return collider;
  }

  // Opens the holder's damage window as its controller and attack state would.
  void OpenWindow(const ItemWeapon& weapon, float strength, bool isCrit = false, float multiplier = 1.f) {
    Holder(weapon).PlayerAnimator()->SetBool(ItemWeapon::kCanDealDamageBoolean, true);
    PostDamaging(weapon, true, strength, isCrit, multiplier);
  }

  // What the holder's controller posts for a shot (and at the end of a window).
  void PostDamaging(const ItemWeapon& weapon, bool start, float strength, bool isCrit = false,
                    float multiplier = 1.f) {
    if (weapon.PlayerWeapon()) {
      Bus().Publish(PlayerDamaging{start, strength, isCrit, false, multiplier});
    } else {
      Bus().Publish(EnemyDamaging{start, strength, isCrit, false, multiplier});
    }
  }

  // Moves the weapon from `from` to `to` within one frame, then runs the physics step that sweeps the move
  // (points are sampled each frame and swept in the next step).
  void Swing(ItemWeapon& weapon, const glm::vec3& from, const glm::vec3& to) {
    weapon.GetTransform().SetPosition(from);
    RunFrames(1);
    weapon.GetTransform().SetPosition(to);
    RunFrames(2);
  }

  // A static floor whose top is at height 0.
  void AddGround() {
    Object& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<physics::BoxCollider>().SetSize({40.f, 1.f, 40.f});
  }

 public:
  // A shot template: an empty object, counted as it is made.
  FunctionTemplate shotTemplate{[this](Scene& target, Transform* parent) -> Object& {
    ++shotsFired;
    Object& shot = target.CreateObject("Shot", parent);
    lastShot = &shot;
    return shot;
  }};

  std::vector<EnemyDamage> enemyDamage;
  std::vector<PlayerDamage> playerDamage;
  std::vector<PlayerSetWeaponType> playerWeaponTypes;
  std::vector<EnemySetWeaponType> enemyWeaponTypes;
  int shotsFired = 0;
  Handle<Object> lastShot;

 private:
  void OnEnemyDamage(const EnemyDamage& record) { enemyDamage.push_back(record); }
  void OnPlayerDamage(const PlayerDamage& record) { playerDamage.push_back(record); }
  void OnPlayerWeaponType(const PlayerSetWeaponType& record) { playerWeaponTypes.push_back(record); }
  void OnEnemyWeaponType(const EnemySetWeaponType& record) { enemyWeaponTypes.push_back(record); }
};

}  // namespace fl::test

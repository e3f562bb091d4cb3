#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/combat/damage_effect.hpp"
#include "game/core/character_layers.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl::test {

// A damage effect that only counts the applications that took, and on whom.
class MarkingEffect : public DamageEffect {
 public:
  static inline int applied = 0;
  static inline std::vector<PlayerController*> targets;

 protected:
  void OnApply() override {
    ++applied;
    targets.push_back(Target());
  }
};

// A level with a physics world, a player character at the origin facing +z and an enemy 3 m ahead, each with
// its trigger hit collider on its layer (a capsule of radius 0.3 standing on the ground). Every damage
// record posted is kept, in order, in `records` ("EnemyDamage", "EnemyImpact" or "PlayerDamage").
class CombatFixture : public ::testing::Test {
 protected:
  CombatFixture() {
    MarkingEffect::applied = 0;
    MarkingEffect::targets.clear();
    level = &scene.CreateObject("Level").AddComponent<GameLevel>();
    Bus().Subscribe<EnemyDamage>(this, &CombatFixture::OnEnemyDamage);
    Bus().Subscribe<GameMessages::EnemyImpact>(this, &CombatFixture::OnEnemyImpact);
    Bus().Subscribe<PlayerDamage>(this, &CombatFixture::OnPlayerDamage);
    player = &AddCharacter("Player", false, 0.f);
    enemy = &AddCharacter("Enemy", true, 3.f);
  }

  MessageBus& Bus() { return level->MessagesBus(); }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame();
  }

  PlayerController& AddCharacter(const char* name, bool isEnemy, float z) {
    Object& object = scene.CreateObject(name);
    object.SetActive(false);
    object.SetLayer(isEnemy ? kEnemyLayer : kPlayerLayer);
    object.GetTransform().SetPosition({0.f, 0.f, z});
    if (isEnemy) object.GetTransform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    auto& collider = object.AddComponent<physics::CapsuleCollider>();
    collider.SetRadius(kCharacterRadius);
    collider.SetHeight(1.8f);
    collider.SetCenter({0.f, 0.9f, 0.f});
    collider.SetTrigger(true);
    auto& controller = object.AddComponent<PlayerController>();
    controller.isEnemy = isEnemy;
    controller.chestBone = &object.GetTransform();
    object.SetActive(true);
    return controller;
  }

  static constexpr float kCharacterRadius = 0.3f;

 public:
  // What the tests read and drive. A template whose root carries the marking effect:
  const FunctionTemplate markingEffect{[](Scene& into, Transform* parent) -> Object& {
    Object& root = into.CreateObject("Marking Effect", parent);
    root.AddComponent<MarkingEffect>();
    return root;
  }};

  Scene scene;
  physics::PhysicsWorld& world = physics::PhysicsWorld::Attach(scene);
  GameLevel* level = nullptr;
  PlayerController* player = nullptr;
  PlayerController* enemy = nullptr;
  std::vector<std::string> records;
  std::vector<EnemyDamage> enemyHits;
  std::vector<EnemyDamage> impacts;
  std::vector<PlayerDamage> playerHits;

 private:
  void OnEnemyDamage(const EnemyDamage& hit) {
    records.push_back("EnemyDamage");
    enemyHits.push_back(hit);
  }
  void OnEnemyImpact(const GameMessages::EnemyImpact& impact) {
    records.push_back("EnemyImpact");
    impacts.push_back(impact.damageMessage);
  }
  void OnPlayerDamage(const PlayerDamage& hit) {
    records.push_back("PlayerDamage");
    playerHits.push_back(hit);
  }
};

}  // namespace fl::test

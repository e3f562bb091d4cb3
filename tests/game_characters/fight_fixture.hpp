/*
 * Sets up two fighters that tests drive by hand over the level's message bus, and records the
 * fight messages as short strings. The constructor writes clips, an animator and two death
 * behaviours to a temporary directory, opens them as content, builds the scene and level,
 * subscribes the recorder, adds both fighters and starts the fight. After one frame it empties the
 * log, so a test reads only what follows the setup. The free helpers build damage records, count
 * events and format text for the log lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip_content.hpp"
#include "engine/anim/controller_content.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {

// The values one after the other, as a stream prints them ("Health 90/100" from "Health ", 90, "/", 100).
template <class... Parts>
std::string Text(const Parts&... parts) {
  // Default stream formatting applies, so 90.f comes out as 90 and 2e6f as 2e+06; expected log
  // lines must be written that way.
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

// Counts the events it hears.
struct Counter {
  void Count() { ++count; }
  // Takes any record type, so one counter can subscribe to whatever message a test cares about.
  template <class Record>
  void CountRecord(const Record&) {
    ++count;
  }
  int count = 0;
};

// A hit on the player as its opponent's weapon would post it.
inline PlayerDamage PlayerHit(float amount, bool isCrit = false, bool ignoreBlock = false,
                              const char* tag = "") {
  PlayerDamage damage;
  damage.amount = amount;
  damage.isCrit = isCrit;
  damage.ignoreBlock = ignoreBlock;
  damage.damageTag = tag;
  return damage;
}

// Sets the amount alone; a test that needs a further flag, such as ignoreBlock, sets it on the
// returned record.
inline EnemyDamage EnemyHit(float amount) {
  EnemyDamage damage;
  damage.amount = amount;
  return damage;
}

// The fighters' animator: idle, one attack and one critical attack state (1 s each, left at 95 %), hit
// reactions and a death, with every parameter the controller sets.
inline constexpr const char* kFighterController = R"({
  "parameters": [
    {"name": "Run", "type": "bool"}, {"name": "Attack", "type": "trigger"},
    {"name": "Crit Attack", "type": "trigger"}, {"name": "Crit Attack ID", "type": "int"},
    {"name": "CanNextAttack", "type": "bool", "default": true}, {"name": "CanDealDamage", "type": "bool"},
    {"name": "Damage", "type": "trigger"}, {"name": "Crit Damage", "type": "trigger"},
    {"name": "Crit Damage ID", "type": "int"}, {"name": "Rage", "type": "bool"},
    {"name": "Block", "type": "bool"}, {"name": "Weapon Type", "type": "int"},
    {"name": "Weapon Type Blend", "type": "float"}, {"name": "Shield Blend", "type": "float"},
    {"name": "Wait Fight", "type": "bool"}, {"name": "Victory", "type": "bool"},
    {"name": "IsEnemy", "type": "bool"}, {"name": "Upgraded", "type": "trigger"},
    {"name": "Death", "type": "trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Idle", "transitions": [
      {"to": "Attack", "conditions": [{"parameter": "Attack"}], "duration": 0},
      {"to": "Crit Attack 0", "conditions": [{"parameter": "Crit Attack"}], "duration": 0}]},
    {"name": "Attack", "tag": "Attack", "clip": "Swing",
     "behaviours": [{"type": "StateEvents", "stateTag": "Attack"}, {"type": "AttackState"}],
     "transitions": [{"to": "Idle", "exitTime": 0.95, "duration": 0}]},
    {"name": "Crit Attack 0", "tag": "Crit Attack", "clip": "Swing",
     "behaviours": [{"type": "StateEvents", "stateTag": "Crit Attack"}, {"type": "AttackState"}],
     "transitions": [{"to": "Idle", "exitTime": 0.95, "duration": 0}]},
    {"name": "Damage", "clip": "Hurt", "transitions": [{"to": "Idle", "exitTime": 0.95, "duration": 0}]},
    {"name": "Crit Damage 0", "clip": "Hurt", "transitions": [{"to": "Idle", "exitTime": 0.95, "duration": 0}]},
    {"name": "Death", "clip": "Fall"}],
    "anyState": [
      {"to": "Death", "conditions": [{"parameter": "Death"}], "duration": 0},
      {"to": "Crit Damage 0", "conditions": [{"parameter": "Crit Damage"}], "duration": 0},
      {"to": "Damage", "conditions": [{"parameter": "Damage"}], "duration": 0}]}]})";

// Two scripted fighters in a level, no AI: the player at z 0 facing the enemy at z 3. The test posts the
// requests and the damage records a weapon would; `log` keeps every fight record in the order posted.
class FightFixture : public ::testing::Test {
 private:
  // Before the scene: its animators read the clips until it is gone.
  TempDir dir_;
  // Declared ahead of content_, which is built from it; members are destroyed in reverse, so the
  // database goes first, then the registry, then the directory.
  assets::ContentRegistry registry_ =
      RegistryOf({RegisterCharactersContent, RegisterAnimationContent, RegisterAnimatorContent});
  // Filled in the constructor body, because the files have to be on disk before the database opens
  // the directory.
  std::unique_ptr<assets::ContentDatabase> content_;

 protected:
  FightFixture() {
    // The clip lengths set the timing: a 1 s swing leaves its state at 0.95 s, a 0.5 s hurt at
    // 0.475 s.
    WriteContentFiles(dir_.Path(), {{"clips/Idle.json", R"({"length": 1, "loop": true})"},
                                    {"clips/Swing.json", R"({"length": 1})"},
                                    {"clips/Hurt.json", R"({"length": 0.5})"},
                                    {"clips/Fall.json", R"({"length": 1})"},
                                    {"animators/Fighter.json", kFighterController},
                                    {"death_behaviours/Fatality.json",
                                     R"({"type": "PlayerAnimationDeath", "deathTriggerName": "Death",
                                           "requestFatality": true})"},
                                    {"death_behaviours/Collapse.json",
                                     R"({"type": "PlayerAnimationDeath", "deathTriggerName": "Death"})"}});
    content_ = std::make_unique<assets::ContentDatabase>(registry_, dir_.Path());
    TimeSystems::Attach(scene, std::make_unique<FakeWallClock>());
    AnimationSystem::Attach(scene);
    // The level comes before Record and the fighters, since Bus() reads the message bus through
    // this pointer.
    level = &scene.CreateObject("Level").AddComponent<GameLevel>();
    Record();
    player = &AddFighter("Player", false, 0.f, "Collapse");
    // Only the enemy's death asks for a fatality; the player's Collapse leaves requestFatality
    // unset.
    enemy = &AddFighter("Enemy", true, 3.f, "Fatality");
    Bus().Publish(GameMessages::FightingStateChange{true});
    RunFrames(1);
    // Drops what creating the fighters and starting the fight posted.
    log.clear();
  }

  MessageBus& Bus() { return level->MessagesBus(); }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame();
  }

  // Runs frames until the fighter's current state is `state`, at most `limit` of them.
  bool RunUntilState(const PlayerController& fighter, const char* state, int limit = 120) {
    for (int i = 0; i < limit; ++i) {
      // Tested before the frame runs, so a fighter already in the state costs no frame.
      if (StateIs(fighter, state)) return true;
      scene.RunFrame();
    }
    // Catches a state reached by the very last frame, which the loop no longer tests; with a limit
    // of 0 this is the sole check.
    return StateIs(fighter, state);
  }

  static bool StateIs(const PlayerController& fighter, const char* state) {
    return fighter.PlayerAnimator()->GetCurrentAnimatorStateInfo().IsName(state);
  }

  // No critical attacks unless a test asks for them.
  PlayerController& AddFighter(const char* name, bool isEnemy, float z, const char* death) {
    Object& object = scene.CreateObject(name);
    // Inactive until the animator, side, critical chance and death behaviour are set, so the
    // fighter is not live half configured.
    object.SetActive(false);
    object.GetTransform().SetPosition({0.f, 0.f, z});
    object.AddComponent<Animator>().SetController(content_->GetShared<AnimatorController>("Fighter"));
    auto& controller = object.AddComponent<PlayerController>();
    controller.isEnemy = isEnemy;
    controller.criticalChance = 0.f;
    // A plain pointer into content_, which is declared before the scene and so outlives the
    // fighters in it.
    controller.playerDeathBehaviour = &content_->Get<DeathBehaviourAsset>(death);
    object.SetActive(true);
    return controller;
  }

 public:
  // What the test reads and drives.
  std::vector<std::string> log;
  Scene scene;
  // These three are set by the constructor and point at components of objects in the scene, so
  // they must not be used once a test removes those objects.
  GameLevel* level = nullptr;
  PlayerController* player = nullptr;
  PlayerController* enemy = nullptr;

 private:
  // Gives, for instance, "PlayerDamaging start=1 strength=0.5 crit=0"; flags are written as 1 or
  // 0.
  static std::string Damaging(const char* side, bool start, float strength, bool isCrit) {
    return Text(side, " start=", start ? 1 : 0, " strength=", strength, " crit=", isCrit ? 1 : 0);
  }

  // The player and enemy pointers are assigned when AddFighter returns, so health posted while a
  // fighter is being added can read "other"; the constructor clears those lines.
  std::string Who(const PlayerController* character) const {
    return character == player ? "player" : character == enemy ? "enemy" : "other";
  }

  // Subscribed before the fighters, so records posted while another is delivered come after it here.
  void Record() {
    Bus().Subscribe<PlayerDamaging>(this, &FightFixture::OnPlayerDamaging);
    Bus().Subscribe<EnemyDamaging>(this, &FightFixture::OnEnemyDamaging);
    Bus().Subscribe<PlayerDamage>(this, &FightFixture::OnPlayerDamage);
    Bus().Subscribe<EnemyDamage>(this, &FightFixture::OnEnemyDamage);
    Bus().Subscribe<GameMessages::EnemyDamaged>(this, &FightFixture::OnEnemyDamaged);
    Bus().Subscribe<CharacterHealthChanged>(this, &FightFixture::OnHealthChanged);
    Bus().Subscribe<GameMessages::RequestFatality>(this, &FightFixture::OnRequestFatality);
    Bus().Subscribe<PlayerDeath>(this, &FightFixture::OnPlayerDeath);
    Bus().Subscribe<EnemyDeath>(this, &FightFixture::OnEnemyDeath);
  }
  void OnPlayerDamaging(const PlayerDamaging& record) {
    log.push_back(Damaging("PlayerDamaging", record.start, record.strength, record.isCrit));
  }
  void OnEnemyDamaging(const EnemyDamaging& record) {
    log.push_back(Damaging("EnemyDamaging", record.start, record.strength, record.isCrit));
  }
  void OnPlayerDamage(const PlayerDamage& record) { log.push_back(Text("PlayerDamage ", record.amount)); }
  void OnEnemyDamage(const EnemyDamage& record) { log.push_back(Text("EnemyDamage ", record.amount)); }
  // Logs the clamped amount, whereas EnemyDamage logs the amount as posted, so the two lines can
  // differ for one hit.
  void OnEnemyDamaged(const GameMessages::EnemyDamaged& record) {
    log.push_back(Text("EnemyDamaged ", record.enemyDamage.clampedAmount));
  }
  void OnHealthChanged(const CharacterHealthChanged& record) {
    log.push_back(Text("Health ", Who(record.Character), " ", record.CurrentAmount, "/", record.StartAmount));
  }
  void OnRequestFatality(const GameMessages::RequestFatality&) { log.push_back("RequestFatality"); }
  void OnPlayerDeath(const PlayerDeath&) { log.push_back("PlayerDeath"); }
  void OnEnemyDeath(const EnemyDeath& record) {
    // Compares object addresses, so the death of some second enemy is told apart; the enemy
    // pointer must be set by then, as it is once construction ends.
    log.push_back(record.gameObject == &enemy->GetObject() ? "EnemyDeath" : "EnemyDeath other");
  }
};

}  // namespace fl::test

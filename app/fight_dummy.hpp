#pragma once

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "game/core/forward.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/core/messages/level_messages.hpp"

namespace fl {
class GameLevel;
class MessageBus;
}  // namespace fl

namespace fl::app {

// A designer's tool for `--fight-dummy`, not part of the game: when the level's fight stage opens its merge
// phase (where the game waits for a weapon), it places an enemy from the shipped enemy template facing the
// player, walks both to fighting distance and starts the fight as the stage does. Until weapons exist it also
// stands in for both fighters' fists, and the dummy swings every couple of seconds of game time so the player
// can block.
class FightDummy : public Component {
 public:
  static constexpr const char* kEnemyTemplate = "Enemy";
  static constexpr const char* kDeathBehaviour = "Ragdoll Death";
  static constexpr const char* kDummyName = "Fight Dummy Enemy";
  // The dummy appears this far in front of the player along the run; both walk in until they are at the
  // fighting distance, which leaves them in the middle of the side-on fight camera's view.
  static constexpr float kSpawnDistance = 2.3f;
  static constexpr float kFightingDistance = 1.4f;
  // How far apart along the run a fist still lands (an attack's lunge leaves 0.7 m).
  static constexpr float kReach = 1.5f;
  static constexpr float kAttackInterval = 2.f;
  // Bare fists: the weapon's base damage of one hit.
  static constexpr float kFistDamage = 10.f;

  // The placed enemy; nullptr before the fight starts and once it is gone.
  PlayerController* Dummy() const { return dummy_.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // One side's fists: the attack window the controller opened and whether it has hit in it.
  struct Fists {
    bool isDamaging = false;
    bool hasHit = false;
    float strength = 0.f;
    bool isCrit = false;
    bool ignoreBlock = false;
    float multiplier = 1.f;

    template <class Damaging>
    void Open(const Damaging& record);
  };

  void OnMergeFieldState(const GameMessages::SetMergeFieldState& state);
  void OnPlayerDamaging(const PlayerDamaging& record) { playerFists_.Open(record); }
  void OnEnemyDamaging(const EnemyDamaging& record) { enemyFists_.Open(record); }
  void SpawnDummy();
  void StartFight();
  bool Approached(const PlayerController& dummy) const;
  void PlaceDummy(PlayerController& player);
  void Strike(PlayerController& attacker, PlayerController& target, Fists& fists);
  MessageBus* Bus() const;

  bool spawnRequested_ = false;
  bool fightStarted_ = false;
  Handle<GameLevel> level_;
  Handle<PlayerController> dummy_;
  double nextDummyAttack_ = 0.0;
  Fists playerFists_;
  Fists enemyFists_;
};

}  // namespace fl::app

#pragma once

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "game/core/forward.hpp"
#include "game/core/messages/level_messages.hpp"

namespace fl {
class GameLevel;
class MessageBus;
}  // namespace fl

namespace fl::app {

// A designer's tool for `--fight-dummy`, not part of the game: when the level's fight stage opens its merge
// phase (where the game waits for a weapon), it places an enemy from the shipped enemy template facing the
// player, arms it with its bare fists and walks both to fighting distance. The fight begins as in the game,
// when the player drops a weapon from the field on the character; from then on the dummy swings every couple
// of seconds of game time so the player can block.
class FightDummy : public Component {
 public:
  static constexpr const char* kEnemyTemplate = "Enemy";
  static constexpr const char* kDeathBehaviour = "Ragdoll Death";
  static constexpr const char* kDummyName = "Fight Dummy Enemy";
  // The dummy appears this far in front of the player along the run; both walk in until they are at the
  // fighting distance, close enough for the dummy's fists to land without a lunge, which leaves both in the
  // middle of the side-on fight camera's view.
  static constexpr float kSpawnDistance = 2.3f;
  static constexpr float kFightingDistance = 1.4f;
  static constexpr float kAttackInterval = 2.f;

  // The placed enemy; nullptr before the merge phase opens and once it is gone.
  PlayerController* Dummy() const { return dummy_.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnMergeFieldState(const GameMessages::SetMergeFieldState& state);
  void OnFightingStateChange(const GameMessages::FightingStateChange& change);
  void SpawnDummy();
  bool Approached(const PlayerController& dummy) const;
  void StopApproach();
  void PlaceDummy(PlayerController& player);
  MessageBus* Bus() const;

  bool spawnRequested_ = false;
  bool approaching_ = false;
  bool fighting_ = false;
  Handle<GameLevel> level_;
  Handle<PlayerController> dummy_;
  double nextDummyAttack_ = 0.0;
};

}  // namespace fl::app

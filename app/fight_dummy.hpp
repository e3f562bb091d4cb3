#pragma once

#include <optional>

#include "app/fight_enemy_choice.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "game/core/forward.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/levels/enemy_stage_processor.hpp"

namespace fl {
class GameLevel;
class MessageBus;
}  // namespace fl

namespace fl::app {

// A designer's tool for `--fight-dummy` and `--fight-enemy`, not part of the game: when the level's fight
// stage opens its merge phase (where the game waits for a weapon), it places an enemy facing the player and
// walks both to fighting distance. The fight begins as in the game, when the player drops a weapon from the
// field on the character, and the enemy's AI fights from shortly after. The dummy comes from the shipped
// enemy template with bare fists and holds its ground; a chosen enemy is built by the enemy builder from the
// fight's own data, with the chosen template (and behaviour) in place of the fight's.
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

  // The enemy to build instead of the dummy; unset for the dummy. Set before the tool's first frame.
  std::optional<FightEnemyChoice> enemyChoice;

  // The placed enemy; nullptr before the merge phase opens and once it is gone.
  PlayerController* Dummy() const { return dummy_.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnMergeFieldState(const GameMessages::SetMergeFieldState& state);
  void SpawnDummy();
  bool Approached(const PlayerController& dummy) const;
  void StopApproach();
  // The fight stage in progress; nullptr outside fights.
  const EnemyStageProcessor::State* CurrentFight() const;
  // Each returns the enemy's controller, armed and announced, still to be placed.
  PlayerController& PlaceDummy();
  PlayerController& BuildChosenEnemy(const FightEnemyChoice& choice);
  MessageBus* Bus() const;

  bool spawnRequested_ = false;
  bool approaching_ = false;
  Handle<GameLevel> level_;
  Handle<PlayerController> dummy_;
};

}  // namespace fl::app

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/lifetime.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/component.hpp"
#include "game/core/messages/level_messages.hpp"

namespace fl {

class EnemyBehaviour;
class GameLevel;
class MessageBus;
class PlayerController;

// An enemy's AI: runs its own copy of the enemy's fighting behaviour and turns the copy's decisions into
// EnemyInputAttack and EnemyInputBlock for the enemy's controller. It decides from enableDelay seconds of
// game time after a fight starts until the fight stops or the enemy dies; switched off, it lowers the
// enemy's guard.
class PlayerAI : public Component {
 public:
  // The delayed start as callable by name.
  static constexpr const char* kEnableAIMethod = "EnableAI";

  // The enemy's controller; the one on this object when unset.
  PlayerController* playerController = nullptr;
  // Seconds between the start of a fight and the first decision.
  float enableDelay = 0.5f;
  // The behaviour asset (shared content); the enemy builder may replace it before the AI is first active.
  const EnemyBehaviour* enemyBehaviour = nullptr;

  // Starts deciding.
  void EnableAI();
  bool IsRun() const { return isRun_; }
  // The AI's own copy of the behaviour; nullptr before the first frame or without a behaviour asset.
  EnemyBehaviour* RunningBehaviour() const { return behaviour_.get(); }
  // Seeds the generator the behaviour draws from; to take effect, call it before the AI's first frame.
  // Unseeded, the AI takes its seed from the engine's generator then.
  void SetRandomSeed(std::uint32_t seed) { seed_ = seed; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  MessageBus* LevelBus() const;
  void OnFightingStateChange(const GameMessages::FightingStateChange& change);
  void OnBehaviourAttack();
  void OnBehaviourBlock(bool blocking);
  void OnControllerDeath();

  bool isRun_ = false;
  Handle<GameLevel> gameLevel_;
  Handle<PlayerController> controller_;
  std::optional<std::uint32_t> seed_;
  Random random_;
  std::unique_ptr<EnemyBehaviour> behaviour_;
};

}  // namespace fl

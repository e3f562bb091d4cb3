#include "game/characters/player_ai.hpp"

#include "engine/core/log.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl {

MessageBus* PlayerAI::LevelBus() const {
  GameLevel* level = gameLevel_.Get();
  return level ? &level->MessagesBus() : nullptr;
}

void PlayerAI::Awake() {
  gameLevel_ = GameLevel::Of(GetScene());
  if (!playerController) playerController = GetComponent<PlayerController>();
}

void PlayerAI::OnEnable() {
  if (MessageBus* bus = LevelBus()) {
    bus->Subscribe<GameMessages::FightingStateChange>(this, &PlayerAI::OnFightingStateChange);
  }
}

// The copy is made on the first frame, so the enemy builder can still set the behaviour after creating the
// enemy.
void PlayerAI::Start() {
  controller_ = playerController;
  if (!playerController) {
    log::Error("PlayerAI on \"" + GetObject().Name() + "\": no PlayerController to drive");
    return;
  }
  random_.Seed(seed_ ? *seed_ : GlobalRandom().NextUInt32());
  if (enemyBehaviour) {
    behaviour_ = enemyBehaviour->Clone();
    behaviour_->Init(*playerController, random_);
    behaviour_->onAttack.Add(this, &PlayerAI::OnBehaviourAttack);
    behaviour_->onBlock.Add(this, &PlayerAI::OnBehaviourBlock);
  }
  playerController->onDeath.Add(this, &PlayerAI::OnControllerDeath);
}

void PlayerAI::EnableAI() {
  isRun_ = true;
}

void PlayerAI::Update() {
  if (isRun_ && behaviour_ && controller_) behaviour_->UpdateBehaviour();
}

// The delayed start is not withdrawn when the fight stops early: the behaviour then runs, and its attacks
// play without damage outside the fight.
void PlayerAI::OnFightingStateChange(const GameMessages::FightingStateChange& change) {
  if (change.IsFighting) {
    InvokeByName(*this, kEnableAIMethod, enableDelay);
  } else {
    isRun_ = false;
  }
}

void PlayerAI::OnBehaviourAttack() {
  if (MessageBus* bus = LevelBus()) bus->Publish(EnemyInputAttack{});
}

void PlayerAI::OnBehaviourBlock(bool blocking) {
  if (MessageBus* bus = LevelBus()) bus->Publish(EnemyInputBlock{blocking});
}

void PlayerAI::OnControllerDeath() {
  isRun_ = false;
}

// An enemy never stays behind its guard without its AI.
void PlayerAI::OnDisable() {
  MessageBus* bus = LevelBus();
  if (!bus) return;
  bus->UnSubscribe<GameMessages::FightingStateChange>(this, &PlayerAI::OnFightingStateChange);
  bus->Publish(EnemyInputBlock{false});
}

void PlayerAI::OnDestroy() {
  if (PlayerController* controller = controller_.Get()) {
    controller->onDeath.Remove(this, &PlayerAI::OnControllerDeath);
  }
  if (!behaviour_) return;
  behaviour_->onAttack.Remove(this, &PlayerAI::OnBehaviourAttack);
  behaviour_->onBlock.Remove(this, &PlayerAI::OnBehaviourBlock);
  behaviour_->DestroyBehaviour();
  behaviour_.reset();
}

}  // namespace fl

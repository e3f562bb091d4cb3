/*
 * Holds the plumbing shared by the enemy behaviours: Init stores what they work with, and Attack
 * and Block pass their decisions to listeners.
 */
#include "game/characters/enemy_behaviour.hpp"

#include "engine/core/clock.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"

namespace fl {

void EnemyBehaviour::Init(PlayerController& controller, Random& random) {
  playerController_ = &controller;
  random_ = &random;
  clock_ = &controller.GetScene().GetClock();
  // Comes last because the OnInit overrides already use Now, Draws and Bus.
  OnInit();
}

void EnemyBehaviour::DestroyBehaviour() {
  OnDestroyBehaviour();
}

void EnemyBehaviour::Attack() {
  onAttack.Invoke();
}

void EnemyBehaviour::Block(bool blocking) {
  onBlock.Invoke(blocking);
}

// Reads 0 until Init has supplied the clock.
float EnemyBehaviour::Now() const {
  return clock_ ? static_cast<float>(clock_->Time()) : 0.f;
}

MessageBus* EnemyBehaviour::Bus() const {
  PlayerController* controller = Controller();
  return controller ? controller->LevelBus() : nullptr;
}

}  // namespace fl

#include "engine/core/random.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/message_bus.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl {

void EnemyGuardBehaviour::OnInit() {
  hasShield_ = true;
  // The first guarded phase lasts a second longer, as the enemy settles in front of the player.
  ScheduleAttack(Now() + 1.f);
  PlayerController* controller = Controller();
  controller->onEnemySetWeaponTypeEvent.Add(this, &EnemyGuardBehaviour::OnWeaponType);
  controller->onDeath.Add(this, &EnemyGuardBehaviour::OnDeath);
  if (MessageBus* bus = Bus()) bus->Subscribe<SetEnemyMovement>(this, &EnemyGuardBehaviour::OnEnemyMovement);
  linked_ = true;
}

void EnemyGuardBehaviour::ScheduleAttack(float from) {
  nextAttackTime_ = from + Draws().Range(blockDurationMin, blockDurationMax);
  openBlockTime_ = nextAttackTime_ - openBlockTimeOffset;
}

// One cycle: guarded until openBlockTime, open until the attack, one attack, open for attackMinTime, then
// guarded again for a new random phase.
void EnemyGuardBehaviour::UpdateBehaviour() {
  const float now = Now();
  if (now < nextAttackTime_) {
    if (hasShield_) Block(now < openBlockTime_);
    return;
  }
  if (!isAttacked_) {
    if (hasShield_) Block(false);
    Attack();
    isAttacked_ = true;
    attackToBlockTime_ = now + attackMinTime;
    return;
  }
  if (now < attackToBlockTime_) return;
  if (hasShield_) Block(true);
  isAttacked_ = false;
  ScheduleAttack(now);
}

// A shield set-up without a shield: it broke or was taken, and the guard fights on unguarded. Any change of
// arms lowers the guard, the controller having reset its pose for the new set.
void EnemyGuardBehaviour::OnWeaponType(const EnemySetWeaponType& record) {
  if (record.shieldSetup && !record.hasShield) hasShield_ = false;
  Block(false);
}

// Having walked up to the player, the guard takes cover; one that lost its shield has nothing to hide behind.
void EnemyGuardBehaviour::OnEnemyMovement(const SetEnemyMovement& movement) {
  if (!movement.isEnemyRun && hasShield_) Block(true);
}

void EnemyGuardBehaviour::OnDeath() {
  Stop();
}

void EnemyGuardBehaviour::OnDestroyBehaviour() {
  Stop();
}

void EnemyGuardBehaviour::Stop() {
  if (linked_) {
    linked_ = false;
    if (PlayerController* controller = Controller()) {
      controller->onEnemySetWeaponTypeEvent.Remove(this, &EnemyGuardBehaviour::OnWeaponType);
      controller->onDeath.Remove(this, &EnemyGuardBehaviour::OnDeath);
    }
    if (MessageBus* bus = Bus()) {
      bus->UnSubscribe<SetEnemyMovement>(this, &EnemyGuardBehaviour::OnEnemyMovement);
    }
  }
  Block(false);
}

}  // namespace fl

#include "engine/core/random.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_controller.hpp"

namespace fl {

void EnemyAssassinBehaviour::OnInit() {
  nextSeriesTime_ = Now() + Draws().Range(seriesIntervalMin, seriesIntervalMax) + 1.f;
  seriesAttackCount_ = Draws().Range(seriesMin, seriesMax);
}

// Each attack of a series is a rage attack asked for as soon as the animation allows the next attack, and
// counted once: the animation allows it over many frames, and counting each of them would end a series before
// its attacks were made. After asking, the assassin waits for that attack to begin (the animation then
// forbids the next one). A request that never began (refused, or its trigger reset) is asked for again once
// the controller takes requests again and no attack is under way.
void EnemyAssassinBehaviour::UpdateBehaviour() {
  PlayerController* controller = Controller();
  if (!controller) return;
  if (!controller->CanNextAttack()) {
    awaitingStart_ = false;
    return;
  }
  const float now = Now();
  if (now < nextSeriesTime_) return;
  if (!seriesAttackRun_) {
    seriesAttackRun_ = true;
    attackCount_ = 0;
  }
  if (awaitingStart_) {
    const bool attacking = controller->CurrentAttackState().fullPathHash != 0 ||
                           controller->CurrentCritAttackState().fullPathHash != 0;
    if (attacking || now < controller->NextAttackTime()) return;
    controller->SetNextRageAttack();
    Attack();
    return;
  }
  controller->SetNextRageAttack();
  Attack();
  awaitingStart_ = true;
  if (++attackCount_ < seriesAttackCount_) return;
  seriesAttackRun_ = false;
  nextSeriesTime_ = now + Draws().Range(seriesIntervalMin, seriesIntervalMax);
}

}  // namespace fl

#include "engine/core/random.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_controller.hpp"

namespace fl {

void EnemyAssassinBehaviour::OnInit() {
  nextSeriesTime_ = Now() + Draws().Range(seriesIntervalMin, seriesIntervalMax) + 1.f;
  seriesAttackCount_ = Draws().Range(seriesMin, seriesMax);
}

// Each attack of a series is a rage attack asked for as soon as the animation allows the next attack. An
// attack asked for and not begun yet (the rage still armed) is not asked for again: the animation allows the
// next attack over many frames, and counting each of them would end a series before its attacks were made.
void EnemyAssassinBehaviour::UpdateBehaviour() {
  PlayerController* controller = Controller();
  if (!controller) return;
  const float now = Now();
  if (now < nextSeriesTime_) return;
  if (!seriesAttackRun_) {
    seriesAttackRun_ = true;
    attackCount_ = 0;
  }
  if (!controller->CanNextAttack() || controller->NextAttackIsRage()) return;
  controller->SetNextRageAttack();
  Attack();
  if (++attackCount_ < seriesAttackCount_) return;
  seriesAttackRun_ = false;
  nextSeriesTime_ = now + Draws().Range(seriesIntervalMin, seriesIntervalMax);
}

}  // namespace fl

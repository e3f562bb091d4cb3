/*
 * Heals the current player by healthAmount, or does nothing without a player.
 */
#include "game/combat/healthkit.hpp"

#include "game/characters/player_controller.hpp"

namespace fl {

void Healthkit::Use() {
  if (PlayerController* player = PlayerController::Player()) player->Heal(healthAmount);
}

}  // namespace fl

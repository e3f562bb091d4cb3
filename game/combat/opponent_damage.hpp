#pragma once

#include "game/core/messages/fight_messages.hpp"

namespace fl {

class MessageBus;

// Posts a hit to the attacker's opponent: an EnemyDamage when the attacker is on the player's side (followed
// by an EnemyImpact with the same record when `withImpact`), else a PlayerDamage with the same values.
void PostOpponentDamage(MessageBus& bus, bool attackerIsPlayer, const EnemyDamage& hit, bool withImpact);

}  // namespace fl

/*
 * Routes one hit record to the bus as damage for whichever side did not attack.
 */
#include "game/combat/opponent_damage.hpp"

#include "game/core/message_bus.hpp"

namespace fl {

void PostOpponentDamage(MessageBus& bus, bool attackerIsPlayer, const EnemyDamage& hit, bool withImpact) {
  if (attackerIsPlayer) {
    bus.Publish(hit);
    if (withImpact) bus.Publish(GameMessages::EnemyImpact{hit});
    return;
  }
  // Filled by position, so this order must follow PlayerDamage's fields.
  bus.Publish(PlayerDamage{hit.amount, hit.point, hit.damageTag, hit.isCrit, hit.direction, hit.damageType,
                           hit.ignoreBlock, hit.forceMultiplier});
}

}  // namespace fl

#include <algorithm>

#include "engine/core/random.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/message_bus.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl {

// The first attack waits a second longer, so the player sees the enemy settle before it swings.
void EnemyDefaultBehaviour::OnInit() {
  if (MessageBus* bus = Bus()) {
    bus->Subscribe<EnemyDamage>(this, &EnemyDefaultBehaviour::OnEnemyDamage);
    subscribed_ = true;
  }
  nextAttackTime_ = Now() + NextInterval() + 1.f;
}

void EnemyDefaultBehaviour::OnDestroyBehaviour() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (MessageBus* bus = Bus()) bus->UnSubscribe<EnemyDamage>(this, &EnemyDefaultBehaviour::OnEnemyDamage);
}

// While a counter-attack is armed this asks every frame, until the controller's attack state begins and
// clears the flag.
void EnemyDefaultBehaviour::UpdateBehaviour() {
  const PlayerController* controller = Controller();
  if (!controller) return;
  const float now = Now();
  if (now < nextAttackTime_ && !controller->NextAttackIsRage()) return;
  Attack();
  nextAttackTime_ = now + NextInterval();
}

// Handled after the controller applied the damage (it subscribed first), so the rage attack armed here
// overrides the attack lock that hit has just set.
void EnemyDefaultBehaviour::OnEnemyDamage(const EnemyDamage& damage) {
  PlayerController* controller = Controller();
  if (!controller || damage.isCrit) return;
  const auto& tags = controller->noDamageMoveTags;
  if (std::find(tags.begin(), tags.end(), damage.damageTag) != tags.end()) return;
  const float chance =
      std::clamp(attackChanceBase + attackChanceFactor * static_cast<float>(skippedDamageCount_), 0.f, 1.f);
  if (chance > Draws().Value()) {
    skippedDamageCount_ = 0;
    nextAttackTime_ = Now() + counterAttackInterval;
    controller->SetNextRageAttack();
  } else {
    ++skippedDamageCount_;
  }
}

float EnemyDefaultBehaviour::NextInterval() {
  return Draws().Range(attackMinInterval, attackMaxInterval);
}

}  // namespace fl

/*
 * Listens to either the enemy or the player damage records of the level and answers each with
 * feedback and short-lived particles, unless the hit's tag is ignored.
 */
#include "game/combat/damage_feedback.hpp"

#include <algorithm>

#include "engine/core/math.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"

namespace fl {

void DamageFeedback::Awake() {
  level_ = GameLevel::Of(GetScene());
  Link(true);
}

void DamageFeedback::OnDestroy() {
  Link(false);
}

// Subscribing and unsubscribing both choose the record type by isEnemy, so it must not change
// after Awake, or the old subscription would stay. Outside a gameplay level nothing is linked.
void DamageFeedback::Link(bool on) {
  GameLevel* level = level_.Get();
  if (!level) return;
  MessageBus& bus = level->MessagesBus();
  if (isEnemy) {
    if (on) {
      bus.Subscribe<EnemyDamage>(this, &DamageFeedback::OnEnemyDamage);
    } else {
      bus.UnSubscribe<EnemyDamage>(this, &DamageFeedback::OnEnemyDamage);
    }
  } else if (on) {
    bus.Subscribe<PlayerDamage>(this, &DamageFeedback::OnPlayerDamage);
  } else {
    bus.UnSubscribe<PlayerDamage>(this, &DamageFeedback::OnPlayerDamage);
  }
}

void DamageFeedback::OnDamage(const std::string& damageTag, const glm::vec3& point) {
  // Tags must match exactly; an untagged hit is skipped only if the list holds an empty entry.
  if (std::find(ignoreDamageTags.begin(), ignoreDamageTags.end(), damageTag) != ignoreDamageTags.end())
    return;
  if (feedback) feedback->Play();
  if (!damageParticles) return;
  Scene& scene = GetScene();
  // Placed at the hit point without a parent, so the burst stays there when the character moves
  // on.
  Object& particles = scene.Instantiate(*damageParticles, point, math::FromEuler(damageParticlesRotation));
  scene.Destroy(particles, kParticlesLifetime);
}

}  // namespace fl

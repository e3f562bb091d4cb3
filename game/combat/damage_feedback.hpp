#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl {

class FeedbackPlayer;
class GameLevel;
class ObjectTemplate;

// A character's reaction to each hit it is dealt: the feedback plays and a burst of particles appears where
// the hit landed. Hits tagged with one of `ignoreDamageTags` (a steady burn) pass without either.
class DamageFeedback : public Component {
 public:
  // How long the spawned particles live.
  static constexpr float kParticlesLifetime = 3.f;

  FeedbackPlayer* feedback = nullptr;
  bool isEnemy = false;
  const ObjectTemplate* damageParticles = nullptr;
  glm::vec3 damageParticlesRotation{0.f};  // Euler degrees
  std::vector<std::string> ignoreDamageTags;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPlayerDamage(const PlayerDamage& damage) { OnDamage(damage.damageTag, damage.point); }
  void OnEnemyDamage(const EnemyDamage& damage) { OnDamage(damage.damageTag, damage.point); }
  void OnDamage(const std::string& damageTag, const glm::vec3& point);
  void Link(bool on);

  Handle<GameLevel> level_;
};

}  // namespace fl

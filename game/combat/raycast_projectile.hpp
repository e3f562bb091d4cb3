#pragma once

#include <glm/glm.hpp>

#include "engine/core/lifetime.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/scene/component.hpp"
#include "game/core/character_layers.hpp"
#include "game/core/messages/level_messages.hpp"

namespace fl {

class GameLevel;
class ObjectTemplate;
namespace physics {
struct RaycastHit;
}  // namespace physics

// A gun's bullet: each physics step it sweeps a sphere along its flight and, on the first character it
// reaches, posts the shot's damage, applies its damage effect and bursts. It falls by its gravity and lives
// until that hit, the end of the level or ten seconds.
class RaycastProjectile : public Component {
 public:
  physics::LayerMask playerLayer = physics::LayerMask::Only(kPlayerLayer);
  physics::LayerMask enemyLayer = physics::LayerMask::Only(kEnemyLayer);
  float speed = 5.f;
  float radius = 0.2f;
  const ObjectTemplate* damageEffect = nullptr;
  const ObjectTemplate* explosionVFX = nullptr;
  float gravity = 0.f;

  // How long a projectile flies at most, and how soon after the level ends it goes.
  static constexpr float kLifetime = 10.f;
  static constexpr float kLevelEndDelay = 0.01f;
  // How long a burst spawned at a hit stays.
  static constexpr float kExplosionLifetime = 3.f;

  // A player's shot hits enemies, an enemy's the player.
  void Setup(bool isPlayer, float damage);
  float DamageAmount() const { return damageAmount_; }
  bool IsPlayer() const { return isPlayer_; }
  bool DamageIgnoreBlock() const { return damageIgnoreBlock_; }
  void SetDamageIgnoreBlock(bool ignoreBlock) { damageIgnoreBlock_ = ignoreBlock; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void OnLevelFinished(const GameMessages::LevelProcessingFinished&);
  void Hit(const physics::RaycastHit& hit);

  Handle<GameLevel> gameLevel_;
  bool isPlayer_ = false;
  physics::LayerMask targetLayermask_;
  float damageAmount_ = 0.f;
  bool isEnabled_ = true;
  float yVel_ = 0.f;
  glm::vec3 forward_{0.f, 0.f, 1.f};
  bool damageIgnoreBlock_ = false;
};

}  // namespace fl

#pragma once

#include <memory>
#include <string_view>

namespace fl {

// How an enemy fights: a shared configuration asset that the enemy's AI copies before running it. The kinds
// below hold their designers' tuning; the fight drives them.
class EnemyBehaviour {
 public:
  virtual ~EnemyBehaviour() = default;
  virtual std::unique_ptr<EnemyBehaviour> Clone() const = 0;
  virtual std::string_view TypeName() const = 0;
};

// Attacks at random intervals and sometimes counter-attacks after a hit.
class EnemyDefaultBehaviour final : public EnemyBehaviour {
 public:
  std::unique_ptr<EnemyBehaviour> Clone() const override {
    return std::make_unique<EnemyDefaultBehaviour>(*this);
  }
  std::string_view TypeName() const override { return "EnemyDefaultBehaviour"; }

  float AttackMinInterval() const { return attackMinInterval; }
  void SetAttackMinInterval(float value) { attackMinInterval = value; }
  float AttackMaxInterval() const { return attackMaxInterval; }
  void SetAttackMaxInterval(float value) { attackMaxInterval = value; }

  // Delay of the next regular attack after a counter-attack decision.
  float counterAttackInterval = 0.5f;
  float attackMinInterval = 0.5f;
  float attackMaxInterval = 2.f;
  // Counter-attack chance after a hit, and what each hit taken without one adds.
  float attackChanceBase = 0.1f;
  float attackChanceFactor = 0.1f;
};

// Hides behind its shield between single attacks.
class EnemyGuardBehaviour final : public EnemyBehaviour {
 public:
  std::unique_ptr<EnemyBehaviour> Clone() const override {
    return std::make_unique<EnemyGuardBehaviour>(*this);
  }
  std::string_view TypeName() const override { return "EnemyGuardBehaviour"; }

  // Random length of a guarded phase.
  float blockDurationMin = 2.f;
  float blockDurationMax = 3.f;
  // Time between an attack and raising the shield again.
  float attackMinTime = 0.5f;
  // The shield is lowered this long before the attack.
  float openBlockTimeOffset = 0.3f;
};

// Attacks in quick series of rage attacks.
class EnemyAssassinBehaviour final : public EnemyBehaviour {
 public:
  std::unique_ptr<EnemyBehaviour> Clone() const override {
    return std::make_unique<EnemyAssassinBehaviour>(*this);
  }
  std::string_view TypeName() const override { return "EnemyAssassinBehaviour"; }

  // Series length, drawn once in [seriesMin, seriesMax).
  int seriesMin = 3;
  int seriesMax = 5;
  // Random pause between series.
  float seriesIntervalMin = 2.f;
  float seriesIntervalMax = 3.f;
};

}  // namespace fl

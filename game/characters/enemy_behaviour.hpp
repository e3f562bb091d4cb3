#pragma once

#include <memory>
#include <string_view>

#include "engine/core/event.hpp"
#include "engine/core/lifetime.hpp"

namespace fl {

class Clock;
class MessageBus;
class PlayerController;
class Random;
struct EnemyDamage;
struct EnemySetWeaponType;
struct SetEnemyMovement;

// How an enemy fights: a shared configuration asset holding its designers' tuning. The enemy's AI runs its
// own copy (Clone): Init once with the enemy's controller and the generator the copy draws from, then
// UpdateBehaviour every frame while the AI runs, DestroyBehaviour when the AI goes. The copy decides; the AI
// turns onAttack and onBlock into the enemy's input records. Times are the scene's game time.
class EnemyBehaviour : public Lifetime {
 public:
  EnemyBehaviour() = default;
  // A copy keeps the tuning and starts afresh: no controller, nobody listening.
  EnemyBehaviour(const EnemyBehaviour& other) : Lifetime(other) {}
  EnemyBehaviour& operator=(const EnemyBehaviour&) = delete;
  virtual ~EnemyBehaviour() = default;

  virtual std::unique_ptr<EnemyBehaviour> Clone() const = 0;
  virtual std::string_view TypeName() const = 0;

  // Keeps the controller and the generator (both must outlive the behaviour's run), then OnInit.
  void Init(PlayerController& controller, Random& random);
  void DestroyBehaviour();
  // Raise onAttack / onBlock.
  void Attack();
  void Block(bool blocking);
  // Called every frame while the AI runs.
  virtual void UpdateBehaviour() {}

  Event<> onAttack;
  Event<bool> onBlock;

  // The enemy's controller; nullptr before Init or once it is gone.
  PlayerController* Controller() const { return playerController_.Get(); }

 protected:
  virtual void OnInit() {}
  virtual void OnDestroyBehaviour() {}

  // Game time of the controller's scene.
  float Now() const;
  Random& Draws() const { return *random_; }
  // The enemy's level bus; nullptr without a level or once the controller is gone.
  MessageBus* Bus() const;

 private:
  Handle<PlayerController> playerController_;
  Random* random_ = nullptr;
  const Clock* clock_ = nullptr;
};

// Attacks at random intervals and, after a hit, sometimes counter-attacks at once with a rage attack; the
// chance grows with every hit taken without one.
class EnemyDefaultBehaviour final : public EnemyBehaviour {
 public:
  std::unique_ptr<EnemyBehaviour> Clone() const override {
    return std::make_unique<EnemyDefaultBehaviour>(*this);
  }
  std::string_view TypeName() const override { return "EnemyDefaultBehaviour"; }

  void UpdateBehaviour() override;

  float AttackMinInterval() const { return attackMinInterval; }
  void SetAttackMinInterval(float value) { attackMinInterval = value; }
  float AttackMaxInterval() const { return attackMaxInterval; }
  void SetAttackMaxInterval(float value) { attackMaxInterval = value; }

  // Hits taken since the last counter-attack decision.
  int SkippedDamageCount() const { return skippedDamageCount_; }
  // Game time of the next regular attack.
  float NextAttackTime() const { return nextAttackTime_; }

  // Delay of the next regular attack after a counter-attack decision.
  float counterAttackInterval = 0.5f;
  float attackMinInterval = 0.5f;
  float attackMaxInterval = 2.f;
  // Counter-attack chance after a hit, and what each hit taken without one adds.
  float attackChanceBase = 0.1f;
  float attackChanceFactor = 0.1f;

 protected:
  void OnInit() override;
  void OnDestroyBehaviour() override;

 private:
  void OnEnemyDamage(const EnemyDamage& damage);
  float NextInterval();

  int skippedDamageCount_ = 0;
  float nextAttackTime_ = 0.f;
  bool subscribed_ = false;
};

// Hides behind its shield between single attacks: lowers it openBlockTimeOffset before an attack and raises
// it attackMinTime after. Once the shield is gone it keeps the rhythm without blocking.
class EnemyGuardBehaviour final : public EnemyBehaviour {
 public:
  std::unique_ptr<EnemyBehaviour> Clone() const override {
    return std::make_unique<EnemyGuardBehaviour>(*this);
  }
  std::string_view TypeName() const override { return "EnemyGuardBehaviour"; }

  void UpdateBehaviour() override;

  float NextAttackTime() const { return nextAttackTime_; }
  float OpenBlockTime() const { return openBlockTime_; }
  float AttackToBlockTime() const { return attackToBlockTime_; }
  // An attack was made in this cycle.
  bool IsAttacked() const { return isAttacked_; }
  // The enemy still holds its shield.
  bool HasShield() const { return hasShield_; }

  // Random length of a guarded phase.
  float blockDurationMin = 2.f;
  float blockDurationMax = 3.f;
  // Time between an attack and raising the shield again.
  float attackMinTime = 0.5f;
  // The shield is lowered this long before the attack.
  float openBlockTimeOffset = 0.3f;

 protected:
  void OnInit() override;
  void OnDestroyBehaviour() override;

 private:
  void ScheduleAttack(float from);
  void OnWeaponType(const EnemySetWeaponType& record);
  void OnEnemyMovement(const SetEnemyMovement& movement);
  void OnDeath();
  // Drops every registration and lowers the shield.
  void Stop();

  float nextAttackTime_ = 0.f;
  float openBlockTime_ = 0.f;
  float attackToBlockTime_ = 0.f;
  bool isAttacked_ = false;
  bool hasShield_ = false;
  bool linked_ = false;
};

// Attacks in series of rage attacks, each following the last as soon as the animation allows the next
// attack, with a random pause between series.
class EnemyAssassinBehaviour final : public EnemyBehaviour {
 public:
  std::unique_ptr<EnemyBehaviour> Clone() const override {
    return std::make_unique<EnemyAssassinBehaviour>(*this);
  }
  std::string_view TypeName() const override { return "EnemyAssassinBehaviour"; }

  void UpdateBehaviour() override;

  // Attacks per series, drawn once at Init.
  int SeriesAttackCount() const { return seriesAttackCount_; }
  // Attacks made in the current series.
  int AttackCount() const { return attackCount_; }
  float NextSeriesTime() const { return nextSeriesTime_; }
  bool SeriesAttackRun() const { return seriesAttackRun_; }

  // Series length, drawn once in [seriesMin, seriesMax).
  int seriesMin = 3;
  int seriesMax = 5;
  // Random pause between series.
  float seriesIntervalMin = 2.f;
  float seriesIntervalMax = 3.f;

 protected:
  void OnInit() override;

 private:
  int seriesAttackCount_ = 0;
  int attackCount_ = 0;
  float nextSeriesTime_ = 0.f;
  bool seriesAttackRun_ = false;
  // An attack was asked for and has not begun yet.
  bool awaitingStart_ = false;
};

}  // namespace fl

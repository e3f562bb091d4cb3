#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/state_behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/input/input_event.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/tween_runner.hpp"
#include "game/core/message_bus.hpp"
#include "game/core/messages/economy_messages.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/core/messages/reward_messages.hpp"

namespace fl {

class Animator;
class CharacterAnimationEvents;
class DamageProcessor;
class GameLevel;
class ObjectTemplate;
class PlayerDeathBehaviour;
class RagdollPuppet;
class UpgradableValue;
struct DeathBehaviourAsset;
namespace physics {
class Collider;
class RigidBody;
}  // namespace physics

// The one controller of a fighting character, the player's and every enemy's (`isEnemy`). It turns attack
// and block requests into animation triggers, opens and closes the held weapon's damage window as tagged
// attack states enter and exit, takes damage (knock-back, hit reaction, health), dies through its copy of a
// death behaviour and is revived. The fight runs along world z: the player faces +z, the enemy -z.
//
// It sits on the character object (the one carrying the Animator); the bus is the level's, found at Awake.
class PlayerController : public Component {
 public:
  // Debug aid: pressed, the enemy takes a hit of its whole health.
  static constexpr Key kDebugKillKey = Key::K;

  // The most recently enabled player and enemy controllers of the current scene (nullptr when none lives).
  static PlayerController* Player();
  static PlayerController* Enemy();

  // Editor references and switches.
  bool isEnemy = false;
  Animator* playerAnimator = nullptr;  // found on the object when unset
  Transform* head = nullptr;           // the head bone when unset
  Transform* chestBone = nullptr;      // the chest bone when unset
  physics::Collider* attachedCollider = nullptr;
  RagdollPuppet* ragdollPuppet = nullptr;  // the character's installer finds it when unset
  // Pushed at a ragdoll death; the ragdoll's first body (the hips) when unset.
  physics::RigidBody* critKillBody = nullptr;
  const ObjectTemplate* criticalEffect = nullptr;
  std::vector<std::string> noDamageMoveTags;
  std::vector<DamageProcessor*> damageProcessors;
  std::vector<DamageProcessor*> damageProcessorsList;
  const DeathBehaviourAsset* playerDeathBehaviour = nullptr;
  float moveSpeed = 0.f;

  // Animation parameter and state names.
  std::string upgradedTrigger = "Upgraded";
  std::string runBoolean = "Run";
  std::string attackTrigger = "Attack";
  std::string canNextAttackBoolean = "CanNextAttack";
  std::string critAttackTrigger = "Crit Attack";
  std::string critAttackIDInteger = "Crit Attack ID";
  std::string damageTrigger = "Damage";
  std::string rageBoolean = "Rage";
  std::string critDamageTrigger = "Crit Damage";
  std::string critDamageIDInteger = "Crit Damage ID";
  std::string blockBoolean = "Block";
  std::string weaponTypeInt = "Weapon Type";
  std::string weaponTypeBlendFloat = "Weapon Type Blend";
  std::string waitFightBoolean = "Wait Fight";
  std::string victoryBoolean = "Victory";
  std::string isEnemyBoolean = "IsEnemy";
  std::string shieldBlendFloat = "Shield Blend";
  std::string defaultAnimation = "Idle";
  std::string attackStateTag = "Attack";
  std::string criticalStateTag = "Crit Attack";

  // Tuning.
  int critAttackMaxID = 3;
  int critDamageMaxID = 1;
  float smoothDuration = 0.3f;
  float attackMinInterval = 0.5f;
  float lockAttackDamageTime = 0.5f;
  float attackMoveMaxDistance = 2.5f;
  float attackLongMoveThreshold = 0.7f;
  float damageMoveDistance = 1.f;
  float damageInBlockMoveDistance = 0.05f;
  float critDamageMoveDistance = 1.f;
  float critBlockDamageMoveDistance = 1.f;
  float moveTime = 0.3f;
  float startHealth = 100.f;
  float criticalChance = 0.1f;
  float criticalStrength = 5.f;
  float minDistanceToTarget = 0.5f;
  float minDistMoveSpeed = 1.f;
  bool applyAnimationMotion = true;
  float damageStrength = 1.f;
  // Factor on every knock-back (0 pins the character).
  float damageMoveAmount = 1.f;
  float outDamageMultiplier = 1.f;
  bool outDamageIgnoreBlock = false;
  bool canDamageTrigger = true;
  bool ignoreDamage = false;

  // Raised last when the character dies.
  Event<> onDeath;
  // An enemy's weapon-type record addressed to it, once applied.
  Event<const EnemySetWeaponType&> onEnemySetWeaponTypeEvent;

  float Health() const { return health_; }
  float MaxHealth() const { return startHealth; }
  float StartHealth() const { return startHealth; }
  bool IsAlive() const { return health_ > 0.f; }
  bool IsEnemy() const { return isEnemy; }
  bool InBlock() const { return inBlock_; }
  bool InCritAttackState() const { return inCritAttackState_; }
  bool NextAttackIsRage() const { return nextAttackIsRage_; }
  bool IsFighting() const { return runFight_.IsFighting; }
  Transform* Head() const { return head; }
  Transform* ChestBone() const { return chestBone; }
  physics::RigidBody* CritKillBody() const;
  // The ragdoll puppet (named apart from its type).
  fl::RagdollPuppet* Ragdoll() const { return ragdollPuppet; }
  Animator* PlayerAnimator() const { return playerAnimator; }
  // The installed copy of the death behaviour.
  PlayerDeathBehaviour* DeathBehaviour() const { return playerDeathBehaviourInstance_.get(); }
  const UpgradableValue* AttackLevel() const { return attackLevel_; }
  const UpgradableValue* HealthLevel() const { return healthLevel_; }
  float DamageStrength() const { return damageStrength; }
  const glm::vec3& DeathDamageDirection() const { return deathDamageDirection_; }
  void SetDeathDamageDirection(const glm::vec3& direction) { deathDamageDirection_ = direction; }
  // The attack states now open; all-zero when none.
  const AnimatorStateInfo& CurrentAttackState() const { return currentAttackState_; }
  const AnimatorStateInfo& CurrentCritAttackState() const { return currentCritAttackState_; }
  float NextAttackTime() const { return nextAttackTime_; }

  // Full health and current health to `amount`.
  void SetStartHealth(float amount);
  void SetStrength(float strength) { damageStrength = strength; }
  void Heal(float amount);
  // Collider on, death behaviour revived, full health.
  void Respawn();
  // Installs a copy of the asset's behaviour; the behaviour already installed is ignored.
  void SetDeathBehaviour(const DeathBehaviourAsset* asset);
  // The same for the behaviour a death behaviour file holds, as level data names it.
  void SetDeathBehaviour(const PlayerDeathBehaviour* behaviour);
  void RunDeath();
  void SetNextRageAttack();
  // Animation speed to `scale`: at once when `duration` < 0, else tweened over `duration` after `delay` s.
  void SetTimescale(float scale, float duration, float delay);
  void PreventAttacks();
  void ResetAnimation();
  bool CanNextAttack() const;
  // To the opponent along z; +infinity when there is none.
  float GetDistanceToTarget() const;
  // The gun attack's clip event: fires the held gun.
  void Shoot();

  // The character object that deaths and resets destroy.
  Object& CharacterObject() const { return GetObject(); }
  // The level's bus; nullptr in a scene without a level, where the controller neither listens nor posts.
  MessageBus* LevelBus() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The hit a damage record carries, whichever side it is addressed to.
  struct Hit {
    float damage = 0.f;
    const std::string* damageTag = nullptr;
    bool isCrit = false;
    glm::vec3 direction{0.f};
    bool ignoreBlock = false;
    float forceMultiplier = 1.f;
  };
  enum class AttackKind { Normal, Critical };

  template <class T>
  void Post(T record) const;
  // Makes (on) or removes (off) every subscription of this side.
  void Link(bool on);
  void RegisterStateEvents();
  void PostHealthChanged() const;
  float Now() const;

  // Bus handlers.
  void OnGameReset(const GameMessages::GameResetedNotification&);
  void OnReviveRequest(const GameMessages::PlayerReviveRequest& request);
  void OnFightingStateChange(const GameMessages::FightingStateChange& change);
  void OnLevelFinished(const GameMessages::LevelProcessingFinished& finished);
  void OnPlayerDamage(const PlayerDamage& damage);
  void OnEnemyDamage(const EnemyDamage& damage);
  void OnPlayerMovement(const SetPlayerMovement& movement);
  void OnEnemyMovement(const SetEnemyMovement& movement);
  void OnAttackRequest();
  void OnPlayerAttack(const PlayerInputAttack&) { OnAttackRequest(); }
  void OnEnemyAttack(const EnemyInputAttack&) { OnAttackRequest(); }
  void OnBlock(bool isBlock);
  void OnPlayerBlock(const PlayerInputBlock& block) { OnBlock(block.isBlock); }
  void OnEnemyBlock(const EnemyInputBlock& block) { OnBlock(block.isBlock); }
  void OnPlayerWeaponType(const PlayerSetWeaponType& record);
  void OnEnemyWeaponType(const EnemySetWeaponType& record);
  void OnLevelStarted(const GameMessages::LevelStartedNotification&);
  void OnCharacteristics(const GameMessages::PlayerCharacteristicsUpdate& update);
  void OnUpgraded(const GameMessages::PlayerUpgraded&);

  // Attack flow (player_controller_attack.cpp).
  void OnAttackStateEnter(const AnimatorStateInfo& state);
  void OnAttackStateExit(const AnimatorStateInfo& state);
  void OnCritAttackStateEnter(const AnimatorStateInfo& state);
  void OnCritAttackStateExit(const AnimatorStateInfo& state);
  void CloseAttackState(AttackKind kind, const AnimatorStateInfo& state);
  void PostDamaging(bool start, AttackKind kind) const;
  void Lunge();
  void StopMoveTween();
  void MoveZ(float to);
  void SetWeaponType(int weaponType, bool isGun, bool shieldSetup, bool hasShield);

  // Damage and death (player_controller_damage.cpp).
  void ApplyHit(const Hit& hit);
  void KnockBack(const Hit& hit);
  bool HasNoMoveTag(const std::string* tag) const;
  void SpawnCriticalEffect();
  void Die();
  void DebugKill();

  // Frame and root motion.
  void OnAnimatorMove(const glm::vec3& deltaPosition, const glm::quat& deltaRotation);
  void Separate(float dt);

  float health_ = 0.f;
  // Held weakly: while a scene is torn down the level may go before the characters.
  Handle<GameLevel> gameLevel_;
  CharacterAnimationEvents* animationEvents_ = nullptr;
  float nextAttackTime_ = 0.f;
  bool inBlock_ = false;
  bool isGun_ = false;
  float weaponTypeBlendFloatValue_ = 0.f;
  bool inCritAttackState_ = false;
  bool nextAttackIsRage_ = false;
  bool isRage_ = false;
  TweenHandle tweener_;
  glm::vec3 deathDamageDirection_{0.f};
  GameMessages::FightingStateChange runFight_;
  AnimatorStateInfo currentAttackState_;
  AnimatorStateInfo currentCritAttackState_;
  const UpgradableValue* attackLevel_ = nullptr;
  const UpgradableValue* healthLevel_ = nullptr;
  const PlayerDeathBehaviour* installedDeathBehaviour_ = nullptr;
  std::unique_ptr<PlayerDeathBehaviour> playerDeathBehaviourInstance_;
  TweenHandle timescaleTween_;
};

template <class T>
void PlayerController::Post(T record) const {
  if (MessageBus* bus = LevelBus()) bus->Publish(std::move(record));
}

}  // namespace fl

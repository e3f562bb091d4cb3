#pragma once

#include <deque>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/tween_runner.hpp"
#include "game/combat/effect_template.hpp"
#include "game/combat/equippable.hpp"
#include "game/core/character_layers.hpp"
#include "game/core/damage_type.hpp"
#include "game/core/message_bus.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/core/messages/reward_messages.hpp"
#include "game/merge/upgrade_level.hpp"
#include "game/merge/weapon_display.hpp"

namespace fl {

class Animator;
class GameLevel;
class ObjectTemplate;
class ParticleDamage;
class ParticleSystem;
class PlayerController;
namespace physics {
class Collider;
}  // namespace physics

// Makes an item object a weapon: a melee weapon, a gun, a particle weapon, a shield or an enemy's bare fists
// (weapon type 0). While equipped it listens to its holder's attack windows, sweeps its collision points each
// physics step and posts one damage record per window; a gun fires a projectile per shot and reloads; a
// shield of an enemy loses health with every hit its holder takes. When the holder dies it is thrown off as a
// rigid body, and a revive puts a player's weapon back in the hand.
//
// It sits on the item's root object, next to the ItemCraft.
class ItemWeapon : public Component, public Equippable, public WeaponDisplay {
 public:
  // The animation flag of the damage window.
  static constexpr const char* kCanDealDamageBoolean = "CanDealDamage";
  // Velocity samples averaged when the weapon is thrown off.
  static constexpr int kMaxFramesForVelocity = 5;

  // Editor values.
  float damageAmount = 10.f;
  DamageType damageType = DamageType::Default;
  std::vector<Transform*> collisionPoints;  // the weapon's own transform when empty
  float collisionRadius = 0.1f;
  physics::LayerMask playerCollisionMask = physics::LayerMask::Only(kPlayerLayer);
  physics::LayerMask enemyCollisionMask = physics::LayerMask::Only(kEnemyLayer);
  int weaponType = 0;
  int noAmmoWeaponType = 0;
  const ObjectTemplate* impactEffect = nullptr;
  const ObjectTemplate* damageEffect = nullptr;  // its root carries a DamageEffect
  ParticleSystem* damageEffectVFX = nullptr;
  glm::vec3 equippedPosition{0.f};
  glm::vec3 equippedRotation{0.f};  // Euler degrees
  float equippedScale = 1.f;
  bool isGun = false;
  float gunMeeleDamageFactor = 0.7f;
  const ObjectTemplate* projectile = nullptr;  // its root carries a RaycastProjectile
  Transform* projectileSpawnPoint = nullptr;
  ParticleSystem* muzzleflashEffect = nullptr;
  ParticleDamage* particleDamage = nullptr;
  std::vector<Object*> disableOnEquipped;
  bool persistent = false;
  bool isShield = false;
  float shieldHealthPercentFromOwner = 0.5f;
  int baseAmmoCount = 0;
  float reloadTime = 0.f;

  // Raised after every equip.
  Event<> onEquipped;
  Event<> onAmmoChanged;
  // The game time at which reloading ends; 0 once reloaded.
  Event<float> onReloading;

  // Equippable.
  void Equip(Animator* playerAnimator) override;
  void Remove() override;

  // WeaponDisplay: the damage of one use for a damage type, with the player's attack characteristic.
  float GetDamage(DamageType type) const override;
  bool IsReloading() const override { return isReloading_; }
  float ReloadedTime() const override { return reloadedTime_; }

  void SetAutoUpgradeLevel(const UpgradeLevel& upgradeLevel);
  // Sweeps like a hit but posts nothing; on a contact spawns the impact effect and fills `hit` (its point is
  // the collision point's current position).
  bool CheckCollisionNoDamage(physics::RaycastHit& hit);
  void PlayMuzzleflash();
  void EnableDamageEffect();
  void DisableDamageEffect();
  bool IsDamageEffectEnabled() const { return isDamageEffectEnabled_; }
  // Unparents the weapon and throws it off as a rigid body with its recent velocity.
  void Detach();
  // Editor aids: the current local pose into the equipped values, and back.
  void SaveTransforms();
  void LoadTransforms();

  bool PlayerWeapon() const { return playerWeapon_; }
  void SetPlayerWeapon(bool playerWeapon) { playerWeapon_ = playerWeapon; }
  bool IsEquipped() const { return isEquipped_; }
  PlayerController* Owner() const { return owner_.Get(); }
  float DamageAmount() const { return damageAmount; }
  int BaseAmmoCount() const { return baseAmmoCount; }
  int AmmoUsedCount() const { return ammoUsedCount_; }
  // Shield health; meaningful for an enemy's shield once equipped.
  float ShieldHealth() const { return health_; }

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // The first collision point whose sweep reached a target this step.
  struct Contact {
    physics::RaycastHit hit;
    glm::vec3 collisionPoint{0.f};  // the point's position this frame
    glm::vec3 direction{0.f};       // of its sweep, unit or zero
  };

  MessageBus* Bus() const;
  float Now() const;
  template <class T>
  void Post(T record) const;

  // Subscriptions (item_weapon.cpp).
  void UnsubscribeHolder();
  void PostPlayerWeaponType(int type, bool gun, bool hasShield, bool emptyGun) const;
  void PostEnemyWeaponType(int type, bool gun, bool shieldSetup, bool hasShield) const;
  void OnPlayerDeath(const PlayerDeath&);
  void OnEnemyDeath(const EnemyDeath& death);
  void OnReviveRequest(const GameMessages::PlayerReviveRequest& request);
  void OnShieldHit(const EnemyDamage& damage);

  // Attack windows, shots and ammunition (item_weapon_attack.cpp).
  void OnPlayerDamaging(const PlayerDamaging& record);
  void OnEnemyDamaging(const EnemyDamaging& record);
  void OpenMeleeWindow(bool start, float strength, bool isCrit);
  void StartParticleBurst(float strength, float perParticle);
  void Fire(float strength);
  void ConsumeShot();
  void Reload();
  bool IsParticleWeapon() const { return particleDamage != nullptr; }

  // Sweeps and damage (item_weapon_hit.cpp).
  physics::LayerMask TargetMask() const;
  // Sweeps every collision point in order; the first reported hit of the first point that reaches one.
  std::optional<Contact> Sweep() const;
  bool CheckCollision(float strength, bool isCrit);
  void SpawnImpact(const glm::vec3& point) const;
  void ApplyDamageEffect(physics::Collider& collider) const;
  float WithUpgradeBonus(float damage) const;
  // What the damage effect deals, read once from a dormant copy.
  const EffectDamage& DamageEffectDamage() const;
  void SampleCollisionPoints();
  void SampleVelocity();

  // Handed to the damage formula: the player's attack characteristic, 0 without one.
  static float PlayerAttackValue();

  bool playerWeapon_ = false;
  Handle<PlayerController> owner_;
  // The holder may go before its thrown weapon, in the middle of a window.
  Handle<Animator> playerAnimator_;
  bool isEquipped_ = false;
  bool isDamaging_ = false;
  float damageStrength_ = 0.f;
  bool isCrit_ = false;
  bool damageIgnoreBlock_ = false;
  float damageMultiplier_ = 1.f;
  float health_ = 0.f;
  const UpgradeLevel* upgradeLevel_ = nullptr;
  int ammoUsedCount_ = 0;
  bool isReloading_ = false;
  float reloadedTime_ = 0.f;
  bool isDamageEffectEnabled_ = true;
  bool isUserDead_ = false;
  Transform* oldParent_ = nullptr;
  std::vector<glm::vec3> collisionPointsPositions_;
  std::vector<glm::vec3> collisionPointsOldPositions_;
  glm::vec3 oldPosition_{0.f};
  glm::vec3 oldEulers_{0.f};
  std::deque<glm::vec3> velocity_;
  std::deque<glm::vec3> angularVelocity_;
  bool shieldSubscribed_ = false;
  TweenHandle detachCall_;
  mutable const ObjectTemplate* readEffect_ = nullptr;
  mutable EffectDamage effectDamage_;
};

template <class T>
void ItemWeapon::Post(T record) const {
  if (MessageBus* bus = Bus()) bus->Publish(std::move(record));
}

}  // namespace fl

#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/scene/component.hpp"
#include "game/combat/equippable.hpp"
#include "game/core/character_layers.hpp"
#include "game/core/damage_type.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/core/messages/level_messages.hpp"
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
struct RaycastHit;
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
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool playerWeapon_ = false;
  Handle<PlayerController> owner_;
  Animator* playerAnimator_ = nullptr;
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
};

}  // namespace fl

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/combat/particle_damage.hpp"
#include "game/combat/raycast_projectile.hpp"
#include "game/combat/weapon_damage.hpp"

// The holder's attack windows: a melee swing opens the sweep, a gun fires, a particle weapon bursts; shots
// use up the magazine, which reloads after reloadTime.

namespace fl {

namespace {

constexpr float kShotLifetime = 3.f;

}  // namespace

void ItemWeapon::OnPlayerDamaging(const PlayerDamaging& record) {
  damageMultiplier_ = record.multiplier;
  damageIgnoreBlock_ = record.ignoreBlock;
  const bool hasAmmo = ammoUsedCount_ < baseAmmoCount;
  if (IsParticleWeapon() && hasAmmo) {
    StartParticleBurst(record.strength, WithUpgradeBonus(particleDamage->damage));
    ConsumeShot();
  } else if (isGun && !IsParticleWeapon() && hasAmmo) {
    // Every record of a loaded gun is a shot: its controller posts them only from the shoot event.
    Fire(record.strength);
    ConsumeShot();
  } else {
    OpenMeleeWindow(record.start, record.strength, record.isCrit);
  }
}

void ItemWeapon::OnEnemyDamaging(const EnemyDamaging& record) {
  damageMultiplier_ = record.multiplier;
  damageIgnoreBlock_ = record.ignoreBlock;
  // An enemy's weapon never runs out of ammunition.
  if (IsParticleWeapon()) {
    StartParticleBurst(record.strength, particleDamage->damage);
  } else if (isGun) {
    Fire(1.f);
  } else {
    OpenMeleeWindow(record.start, record.strength + 1.f, record.isCrit);
  }
}

void ItemWeapon::OpenMeleeWindow(bool start, float strength, bool isCrit) {
  damageStrength_ = strength;
  isDamaging_ = start;
  isCrit_ = isCrit;
}

void ItemWeapon::ConsumeShot() {
  ++ammoUsedCount_;
  if (ammoUsedCount_ == baseAmmoCount) {
    isReloading_ = true;
    reloadedTime_ = Now() + reloadTime;
    onReloading.Invoke(reloadedTime_);
    PostPlayerWeaponType(noAmmoWeaponType, false, true, false);
  }
  onAmmoChanged.Invoke();
}

void ItemWeapon::Reload() {
  ammoUsedCount_ = 0;
  isReloading_ = false;
  onReloading.Invoke(0.f);
  if (playerWeapon_ && isEquipped_) PostPlayerWeaponType(weaponType, isGun, true, false);
  onAmmoChanged.Invoke();
}

// One burst per attack, from the stream's beginning.
void ItemWeapon::StartParticleBurst(float strength, float perParticle) {
  particleDamage->StopStream();
  particleDamage->SetCurrentDamage(damageMultiplier_ * WithStrength(perParticle, strength));
  particleDamage->RestartStream();
}

void ItemWeapon::Fire(float strength) {
  if (!projectile) return;
  // An enemy faces the player along -z; its shots turn round with it.
  const glm::quat rotation = playerWeapon_ ? glm::quat(1.f, 0.f, 0.f, 0.f)
                                           : glm::angleAxis(glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f));
  const Transform& muzzle = projectileSpawnPoint ? *projectileSpawnPoint : GetTransform();
  Object& shot = GetScene().Instantiate(*projectile, muzzle.Position(), rotation);
  PlayMuzzleflash();
  if (auto* bullet = shot.GetComponent<RaycastProjectile>()) {
    bullet->Setup(playerWeapon_, WithStrength(WithUpgradeBonus(damageAmount), strength) * damageMultiplier_);
  }
  GetScene().Destroy(shot, kShotLifetime);
}

void ItemWeapon::PlayMuzzleflash() {
  if (muzzleflashEffect) muzzleflashEffect->Play();
}

}  // namespace fl

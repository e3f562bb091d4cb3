/*
 * Finds what the weapon touches and turns the contact into a damage record. Sweep casts a sphere
 * along each collision point's path between its last two frame samples; CheckCollision posts
 * damage from the result, while CheckCollisionNoDamage only reports it. GetDamage works out the
 * displayed figure with the same upgrade bonus and strength helpers, but takes the player's attack
 * value as the strength instead of that of an attack record.
 */
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/combat/opponent_damage.hpp"
#include "game/combat/particle_damage.hpp"
#include "game/combat/weapon_damage.hpp"
#include "game/economy/upgradable_value.hpp"

// The melee sweep of the collision points, the damage it posts, and the damage the merge field shows.

namespace fl {

namespace {

constexpr float kImpactEffectLifetime = 3.f;

}  // namespace

physics::LayerMask ItemWeapon::TargetMask() const {
  return playerWeapon_ ? enemyCollisionMask : playerCollisionMask;
}

// The order of collisionPoints decides which contact wins, not which target is nearest.
std::optional<ItemWeapon::Contact> ItemWeapon::Sweep() const {
  const physics::PhysicsWorld& world = physics::PhysicsWorld::Of(GetScene());
  const physics::LayerMask mask = TargetMask();
  for (std::size_t i = 0; i < collisionPointsPositions_.size(); ++i) {
    const glm::vec3 from = collisionPointsOldPositions_[i];
    const glm::vec3 to = collisionPointsPositions_[i];
    const float distance = glm::length(to - from);
    // Dividing by a zero distance would give an invalid direction. A move of (0, 3, 4) has
    // distance 5 and direction (0, 0.6, 0.8).
    const glm::vec3 direction = distance > 0.f ? (to - from) / distance : glm::vec3(0.f);
    // A point that did not move still hits what it rests in.
    std::optional<physics::RaycastHit> hit =
        world.SphereCast(physics::Ray{from, direction}, collisionRadius, distance, mask);
    if (!hit) continue;
    return Contact{*hit, to, direction};
  }
  return std::nullopt;
}

bool ItemWeapon::CheckCollision(float strength, bool isCrit) {
  const std::optional<Contact> contact = Sweep();
  // A miss leaves the window open, so the next physics step tries again.
  if (!contact) return false;
  physics::Collider& collider = *contact->hit.collider;
  // Moves the impact from the weapon's point onto the surface or inside of the collider that was
  // hit.
  const glm::vec3 point = collider.ClosestPoint(contact->collisionPoint);
  SpawnImpact(point);

  float damage = damageAmount;
  // With damage 10 and factor 0.7 a reloading gun starts from 7; an upgrade bonus of 0.2 then
  // makes it 8.4.
  if (isGun && isReloading_) damage *= gunMeeleDamageFactor;
  damage = WithUpgradeBonus(damage);
  // The multiplier comes from the record that opened the window and scales the result after the
  // strength.
  const float amount = WithStrength(damage, strength) * damageMultiplier_;

  EnemyDamage record;
  record.amount = amount;
  record.point = point;
  record.isCrit = isCrit;
  record.direction = contact->direction;
  record.damageType = damageType;
  record.ignoreBlock = damageIgnoreBlock_;
  // Without a level no damage is posted, yet the impact still shows and the window still closes.
  if (MessageBus* bus = Bus()) PostOpponentDamage(*bus, playerWeapon_, record, true);
  if (damageEffect && isDamageEffectEnabled_) ApplyDamageEffect(collider);
  // One hit per window.
  isDamaging_ = false;
  return true;
}

bool ItemWeapon::CheckCollisionNoDamage(physics::RaycastHit& hit) {
  const std::optional<Contact> contact = Sweep();
  if (!contact) {
    // Clears the caller's record, so a hit from an earlier call is not taken for a new one.
    hit = physics::RaycastHit{};
    return false;
  }
  SpawnImpact(contact->hit.collider->ClosestPoint(contact->collisionPoint));
  hit = contact->hit;
  hit.point = contact->collisionPoint;
  return true;
}

void ItemWeapon::SpawnImpact(const glm::vec3& point) const {
  if (!impactEffect) return;
  Scene& scene = GetScene();
  Object& effect = scene.Instantiate(*impactEffect, point, glm::quat(1.f, 0.f, 0.f, 0.f));
  scene.Destroy(effect, kImpactEffectLifetime);
}

void ItemWeapon::ApplyDamageEffect(physics::Collider& collider) const {
  // The collider may sit on a child of the character, so the search goes up through the parents.
  if (PlayerController* character = collider.GetObject().GetComponentInParent<PlayerController>()) {
    ApplyDamageEffectCopy(GetScene(), *damageEffect, *character);
  }
}

float ItemWeapon::WithUpgradeBonus(float damage) const {
  // The bonus is a fraction: 10 damage with 0.25 gives 12.5. Without an upgrade level the damage
  // passes through unchanged.
  return upgradeLevel_ ? damage + damage * upgradeLevel_->damageBonusPercent : damage;
}

float ItemWeapon::PlayerAttackValue() {
  const PlayerController* player = PlayerController::Player();
  const UpgradableValue* attack = player ? player->AttackLevel() : nullptr;
  return attack ? attack->Value() : 0.f;
}

const EffectDamage& ItemWeapon::DamageEffectDamage() const {
  // Reading the effect needs a scene copy, so the result is kept until damageEffect points to
  // another template.
  if (damageEffect && readEffect_ != damageEffect) {
    effectDamage_ = ReadEffectDamage(GetScene(), *damageEffect);
    readEffect_ = damageEffect;
  }
  return effectDamage_;
}

// The sources are tried in order and the first match returns: the weapon's own damage, then its
// damage effect, then its particles. An effect's total carries neither the upgrade bonus nor the
// attack value.
float ItemWeapon::GetDamage(DamageType type) const {
  const float attack = PlayerAttackValue();
  if (type == damageType) return WithStrength(WithUpgradeBonus(damageAmount), attack);
  if (damageEffect) {
    const EffectDamage& effect = DamageEffectDamage();
    if (effect.damageable && effect.type == type) return effect.total;
  }
  if (particleDamage && particleDamage->damageType == type) {
    // Counts a whole burst: 2 damage for each of 30 particles is 60, and a bonus of 0.5 raises it
    // to 90 before the attack value applies.
    const float burst =
        WithUpgradeBonus(particleDamage->damage * static_cast<float>(particleDamage->TotalParticles()));
    return particleDamage->GetEffectDamage(type) + WithStrength(burst, attack);
  }
  return 0.f;
}

void ItemWeapon::EnableDamageEffect() {
  if (damageEffectVFX) damageEffectVFX->Play();
  // CheckCollision reads this flag, so it matters even for a weapon without a visual effect.
  isDamageEffectEnabled_ = true;
}

void ItemWeapon::DisableDamageEffect() {
  if (damageEffectVFX) damageEffectVFX->Stop();
  isDamageEffectEnabled_ = false;
}

}  // namespace fl

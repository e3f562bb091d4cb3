#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content_registry.hpp"
#include "engine/scene/component.hpp"

// Header-only, like content_files.hpp: the support library links no content modules.
namespace fl::test {

// The shipped character and item templates carry weapons, equipment, particle damage and hit feedback,
// components of modules above the characters and the merge field. Those modules' tests read the shipped
// templates with these stand-ins: each takes its type's content fields (so a misspelt one is still
// reported) and builds nothing. The registry takes one C++ type per component type, hence one per kind.
enum class StandInKind {
  Weapon,
  Equipper,
  Magnet,
  Medkit,
  ParticleDamage,
  ParticleCollision,
  Feedback,
  Player,
  GripPoint
};
template <StandInKind>
struct CombatStandIn : Component {};

template <StandInKind Kind>
void RegisterStandIn(assets::ContentRegistry& registry, std::string typeName,
                     std::initializer_list<std::string_view> fields) {
  registry.RegisterComponent<CombatStandIn<Kind>>(
      std::move(typeName),
      [names = std::vector<std::string_view>(fields)](CombatStandIn<Kind>&, assets::FieldReader& reader) {
        for (const std::string_view name : names) reader.Has(name);
      });
}

inline void RegisterCombatStandIns(assets::ContentRegistry& registry) {
  RegisterStandIn<StandInKind::Weapon>(registry, "ItemWeapon",
                                       {"damageAmount",
                                        "damageType",
                                        "collisionPoints",
                                        "collisionRadius",
                                        "playerCollisionMask",
                                        "enemyCollisionMask",
                                        "weaponType",
                                        "noAmmoWeaponType",
                                        "impactEffect",
                                        "damageEffect",
                                        "damageEffectVFX",
                                        "equippedPosition",
                                        "equippedRotation",
                                        "equippedScale",
                                        "isGun",
                                        "gunMeeleDamageFactor",
                                        "projectile",
                                        "projectileSpawnPoint",
                                        "muzzleflashEffect",
                                        "particleDamage",
                                        "disableOnEquipped",
                                        "persistent",
                                        "isShield",
                                        "shieldHealthPercentFromOwner",
                                        "baseAmmoCount",
                                        "reloadTime"});
  RegisterStandIn<StandInKind::Equipper>(
      registry, "Equipper",
      {"playerEquip", "oneHandedPivot", "shieldPivot", "smoothDuration", "fists", "playerAnimator"});
  RegisterStandIn<StandInKind::Magnet>(registry, "ItemMagnet", {"itemWeapon"});
  RegisterStandIn<StandInKind::Medkit>(registry, "ItemMedkit", {"healthAddPercents", "effectTemplate"});
  RegisterStandIn<StandInKind::ParticleDamage>(
      registry, "ParticleDamage",
      {"playerWeapon", "damageTag", "collisionParticles", "damageEffect", "damageType", "damage"});
  RegisterStandIn<StandInKind::ParticleCollision>(
      registry, "ParticleCollision",
      {"enabled", "collidesWith", "response", "bounciness", "radiusScale", "hitTriggers"});
  RegisterStandIn<StandInKind::Feedback>(
      registry, "DamageFeedback",
      {"feedback", "isEnemy", "damageParticles", "damageParticlesRotation", "ignoreDamageTags"});
  RegisterStandIn<StandInKind::Player>(registry, "FeedbackPlayer", {"feedback", "feedbacks"});
}

// The mark on two-handed weapon models where an enemy's second hand grips, for tests that read the item
// models without the characters' content.
inline void RegisterGripPointStandIn(assets::ContentRegistry& registry) {
  RegisterStandIn<StandInKind::GripPoint>(registry, "TwoHandedGripPoint", {});
}

}  // namespace fl::test

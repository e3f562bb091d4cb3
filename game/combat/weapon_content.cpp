/*
 * Describes the fields of the weapon components for content and registers those components by
 * name. The ItemWeapon description is put together from four groups (damage, hand, gun, shield)
 * that add to one field set in turn, followed by two values of the running weapon that are only
 * written. Checks sit beside the fields they guard, and the rule for a gun's ammunition source
 * looks at several fields together. Each description is built once, on first use, and then reused.
 */
#include "game/combat/weapon_content.hpp"

#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_component.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "game/combat/ballista_shooting_animation.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/combat/particle_damage.hpp"
#include "game/combat/weapon_shooting_animation.hpp"

namespace fl {

namespace {

using assets::FieldReader;
using assets::FieldSet;
using assets::TemplateAsset;
using W = ItemWeapon;

// A layer mask is written as the list of its layers: [9].
FieldSet<W>& LayerMaskField(FieldSet<W>& fields, const char* name, physics::LayerMask W::*member) {
  // The lambdas are kept in the field set, so they capture a copy of the name and the member
  // pointer by value.
  const std::string key = name;
  return fields.Custom(
      name,
      [key, member](W& weapon, FieldReader& reader) {
        std::vector<int> layers;
        // Without a list the weapon keeps its current mask, whereas an empty list that is read
        // clears it to no layers.
        if (!reader.Optional(key, layers)) return;
        physics::LayerMask mask = physics::LayerMask::None();
        for (int layer : layers) {
          if (layer >= 0 && layer < Object::kLayerCount) {
            mask = mask.With(layer);
          } else {
            // The loop carries on after a bad entry: [9, 40] reports 40 and still yields a mask
            // with layer 9.
            reader.Problem(key, "layer " + std::to_string(layer) + " is not in 0..31");
          }
        }
        weapon.*member = mask;
      },
      [member](const W& weapon) {
        json::Value layers = json::Value::array();
        for (int layer = 0; layer < Object::kLayerCount; ++layer) {
          if ((weapon.*member).Contains(layer)) layers.push_back(layer);
        }
        return layers;
      });
}

// Reads an optional number and adds a check on the weapon's member. Zero passes and -1 is
// reported. The member type is a template parameter, so whole and fractional fields share the one
// rule.
template <class M>
void NotNegative(FieldSet<W>& fields, const char* name, M W::*member) {
  fields.Optional(name, member)
      .Check(
          name, [member](const W& weapon) { return !(weapon.*member < 0); }, "must not be negative");
}

void DamageFields(FieldSet<W>& fields) {
  NotNegative(fields, "damageAmount", &W::damageAmount);
  // Dumped takes no field name, so its place directly after the field it belongs to matters; a
  // field inserted between the two would take its place.
  fields.Dumped();
  fields.Enum("damageType", &W::damageType,
              {{"Default", DamageType::Default},
               {"Fire", DamageType::Fire},
               {"Frost", DamageType::Frost},
               {"Electric", DamageType::Electric}});
  fields.Optional("collisionPoints", &W::collisionPoints);
  NotNegative(fields, "collisionRadius", &W::collisionRadius);
  LayerMaskField(fields, "playerCollisionMask", &W::playerCollisionMask);
  LayerMaskField(fields, "enemyCollisionMask", &W::enemyCollisionMask);
  NotNegative(fields, "weaponType", &W::weaponType);
  fields.Dumped();
  NotNegative(fields, "noAmmoWeaponType", &W::noAmmoWeaponType);
  fields.Ref<TemplateAsset>("impactEffect", &W::impactEffect)
      .Ref<TemplateAsset>("damageEffect", &W::damageEffect)
      .Optional("damageEffectVFX", &W::damageEffectVFX);
}

void HandFields(FieldSet<W>& fields) {
  fields.Optional("equippedPosition", &W::equippedPosition)
      .Optional("equippedRotation", &W::equippedRotation);
  // Zero is refused here, unlike in the NotNegative fields, because a weapon scaled by 0 would
  // have no size.
  fields.Optional("equippedScale", &W::equippedScale)
      .Check(
          "equippedScale", [](const W& weapon) { return weapon.equippedScale > 0.f; }, "must be above 0");
  fields.Optional("disableOnEquipped", &W::disableOnEquipped).Optional("persistent", &W::persistent);
}

void GunFields(FieldSet<W>& fields) {
  fields.Optional("isGun", &W::isGun);
  NotNegative(fields, "gunMeeleDamageFactor", &W::gunMeeleDamageFactor);
  fields.Ref<TemplateAsset>("projectile", &W::projectile)
      .Optional("projectileSpawnPoint", &W::projectileSpawnPoint)
      .Optional("muzzleflashEffect", &W::muzzleflashEffect)
      .Optional("particleDamage", &W::particleDamage);
  // A gun shoots bullets or, with particle damage, its particle stream. Object references are only
  // resolved once the tree is built, so the stream counts by its field.
  fields.Custom("projectile",
                [](W& weapon, FieldReader& reader) {
                  if (weapon.isGun && !weapon.projectile && !reader.HasProblem("projectile") &&
                      !reader.Has("particleDamage")) {
                    reader.Problem("projectile",
                                   "a gun needs the template of its projectile, or a particleDamage");
                  }
                },
                {});
  // A count of 0 is accepted; WeaponShootingAnimation then sees no ammunition from the start, as 0
  // used is not below 0.
  NotNegative(fields, "baseAmmoCount", &W::baseAmmoCount);
  NotNegative(fields, "reloadTime", &W::reloadTime);
}

void ShieldFields(FieldSet<W>& fields) {
  fields.Optional("isShield", &W::isShield);
  NotNegative(fields, "shieldHealthPercentFromOwner", &W::shieldHealthPercentFromOwner);
}

const FieldSet<W>& ItemWeaponFields() {
  static const FieldSet<W> described = [] {
    FieldSet<W> fields;
    DamageFields(fields);
    HandFields(fields);
    GunFields(fields);
    ShieldFields(fields);
    // Written gets only a getter, so this state of the running weapon can be shown but is not set
    // through this description.
    fields.Written("isEquipped", [](const W& weapon) { return json::Value(weapon.IsEquipped()); }).Dumped();
    fields.Written("ammoUsedCount", [](const W& weapon) { return json::Value(weapon.AmmoUsedCount()); })
        .Dumped();
    return fields;
  }();
  return described;
}

const FieldSet<WeaponShootingAnimation>& WeaponShootingAnimationFields() {
  static const FieldSet<WeaponShootingAnimation> described =
      FieldSet<WeaponShootingAnimation>().Required("itemWeapon", &WeaponShootingAnimation::itemWeapon);
  return described;
}

const FieldSet<BallistaShootingAnimation>& BallistaShootingAnimationFields() {
  using B = BallistaShootingAnimation;
  static const FieldSet<B> described = [] {
    FieldSet<B> fields;
    fields.Required("itemWeapon", &B::itemWeapon);
    // The check is spelled out because the NotNegative helper above works on ItemWeapon members
    // only.
    fields.Optional("reloadTime", &B::reloadTime)
        .Check(
            "reloadTime", [](const B& ballista) { return ballista.reloadTime >= 0.f; },
            "must not be negative");
    fields.Optional("readyRenderers", &B::readyRenderers).Optional("emptyRenderers", &B::emptyRenderers);
    return fields;
  }();
  return described;
}

}  // namespace

void RegisterWeaponContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<ItemWeapon>("ItemWeapon", ItemWeaponFields());
  registry.RegisterComponent<WeaponShootingAnimation>("WeaponShootingAnimation",
                                                      WeaponShootingAnimationFields());
  registry.RegisterComponent<BallistaShootingAnimation>("BallistaShootingAnimation",
                                                        BallistaShootingAnimationFields());
  // Callers by name depend on this string, so it has to stay the same even if the method is
  // renamed.
  RegisterInvokable<ItemWeapon>("Detach", &ItemWeapon::Detach);
}

}  // namespace fl

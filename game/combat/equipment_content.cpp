/*
 * Describes to the content registry which fields of the equipment components content may set and
 * which values it accepts. Each component has a function that builds its field set once, in a
 * local static, and returns that same set on later calls. RegisterEquipmentContent then pairs the
 * sets with the type names.
 */
#include "game/combat/equipment_content.hpp"

#include "engine/anim/animator.hpp"
#include "engine/assets/field_set.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_component.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "game/combat/equipper.hpp"
#include "game/combat/healthkit.hpp"
#include "game/combat/item_equip_effect.hpp"
#include "game/combat/item_magnet.hpp"
#include "game/combat/item_medkit.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/combat/player_equip_service.hpp"

namespace fl {

namespace {

using assets::FieldSet;

// Adds an optional float together with its range check, where 0 passes and -0.5 is refused. The
// member pointer is captured by value, so the check does not depend on this call's parameters
// staying alive.
template <class T>
void NotNegative(FieldSet<T>& fields, const char* name, float T::*member) {
  fields.Optional(name, member)
      .Check(
          name, [member](const T& value) { return !(value.*member < 0.f); }, "must not be negative");
}

const FieldSet<Equipper>& EquipperFields() {
  // NotNegative takes the set as an argument and cannot join the chained calls, so a lambda builds
  // the set in steps. It runs once, when the static is initialised, which C++ guarantees even if
  // several threads arrive together.
  static const FieldSet<Equipper> described = [] {
    FieldSet<Equipper> fields;
    // Only the weapon hand is required, as the rest has a fallback: the shield uses the weapon
    // hand, the animator is looked up on the object, and missing fists are skipped.
    fields.Optional("playerEquip", &Equipper::playerEquip)
        .Required("oneHandedPivot", &Equipper::oneHandedPivot)
        .Optional("shieldPivot", &Equipper::shieldPivot)
        .Optional("fists", &Equipper::fists)
        .Optional("playerAnimator", &Equipper::playerAnimator);
    NotNegative(fields, "smoothDuration", &Equipper::smoothDuration);
    return fields;
  }();
  return described;
}

const FieldSet<PlayerEquipService>& PlayerEquipServiceFields() {
  static const FieldSet<PlayerEquipService> fields =
      FieldSet<PlayerEquipService>().Optional("playerAnimator", &PlayerEquipService::playerAnimator);
  return fields;
}

const FieldSet<ItemMagnet>& ItemMagnetFields() {
  // Optional because ItemMagnet looks for the weapon on its own object in Awake when none is set.
  static const FieldSet<ItemMagnet> fields =
      FieldSet<ItemMagnet>().Optional("itemWeapon", &ItemMagnet::itemWeapon);
  return fields;
}

const FieldSet<ItemMedkit>& ItemMedkitFields() {
  static const FieldSet<ItemMedkit> fields =
      FieldSet<ItemMedkit>()
          .Optional("healthAddPercents", &ItemMedkit::healthAddPercents)
          .Check(
              "healthAddPercents",
              [](const ItemMedkit& medkit) {
                // A fraction with both ends included: a half is written 0.5, and 50 is refused.
                return medkit.healthAddPercents >= 0.f && medkit.healthAddPercents <= 1.f;
              },
              "must lie between 0 and 1")
          .Ref<assets::TemplateAsset>("effectTemplate", &ItemMedkit::effectTemplate);
  return fields;
}

const FieldSet<Healthkit>& HealthkitFields() {
  static const FieldSet<Healthkit> described = [] {
    FieldSet<Healthkit> fields;
    NotNegative(fields, "healthAmount", &Healthkit::healthAmount);
    return fields;
  }();
  return described;
}

const FieldSet<ItemEquipEffect>& ItemEquipEffectFields() {
  static const FieldSet<ItemEquipEffect> described = [] {
    FieldSet<ItemEquipEffect> fields;
    // Inherited from ItemEquipProcessor, whose Awake searches this object and those above it when
    // content names no weapon.
    fields.Optional("itemWeapon", &ItemEquipEffect::itemWeapon);
    NotNegative(fields, "delay", &ItemEquipEffect::delay);
    // These may all be left out: ChangeLooks passes over empty lists, null entries and a missing
    // particle system.
    fields.Optional("triggerOnce", &ItemEquipEffect::triggerOnce)
        .Optional("disableRenderers", &ItemEquipEffect::disableRenderers)
        .Optional("enableRenderers", &ItemEquipEffect::enableRenderers)
        .Optional("playParticles", &ItemEquipEffect::playParticles)
        .Optional("enableObjects", &ItemEquipEffect::enableObjects);
    return fields;
  }();
  return described;
}

}  // namespace

void RegisterEquipmentContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<Equipper>("Equipper", EquipperFields());
  registry.RegisterComponent<PlayerEquipService>("PlayerEquipService", PlayerEquipServiceFields());
  registry.RegisterComponent<ItemMagnet>("ItemMagnet", ItemMagnetFields());
  registry.RegisterComponent<ItemMedkit>("ItemMedkit", ItemMedkitFields());
  registry.RegisterComponent<Healthkit>("Healthkit", HealthkitFields());
  // Registered apart from the fields because it is a method called by name. The string has to stay
  // equal to the name that animation events use.
  RegisterInvokable<Healthkit>("Use", &Healthkit::Use);
  registry.RegisterComponent<ItemEquipEffect>("ItemEquipEffect", ItemEquipEffectFields());
}

}  // namespace fl

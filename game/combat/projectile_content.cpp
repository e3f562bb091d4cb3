/*
 * Describes how the two damage dealers are read from content and written back, and registers each
 * under its type name. Each field set is built on first use and then shared by reference, so
 * registration and other callers see the same description. Range rules come from the shared field
 * helpers, while LayerList converts layer masks to and from lists of numbers.
 */
#include "game/combat/projectile_content.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "engine/render/particle_system.hpp"
#include "game/merge/field_rules.hpp"

namespace fl {

namespace {

using assets::FieldReader;
using assets::FieldSet;
using assets::TemplateAsset;
using field_rules::NotNegative;
using field_rules::Positive;
using field_rules::ValidLayer;

// A layer mask written as the list of its layers.
template <class T>
void LayerList(FieldSet<T>& fields, const char* name, physics::LayerMask T::*member) {
  // Copied into a string because the reader lambda lives on in the field set after this call
  // returns.
  const std::string key = name;
  fields.Custom(
      name,
      [key, member](T& out, FieldReader& reader) {
        std::vector<int> layers;
        // When no list is read the member keeps the value it had, such as the component's default.
        // An empty list that is read gives a mask without layers.
        if (!reader.Optional(key, layers)) return;
        physics::LayerMask mask = physics::LayerMask::None();
        for (int layer : layers) {
          if (ValidLayer(layer)) {
            mask = mask.With(layer);
          } else {
            // A bad layer is reported and skipped, and the loop goes on, so one pass reports every
            // bad entry and still keeps the good ones.
            reader.Problem(key, "layer " + std::to_string(layer) + " is not in 0.." +
                                    std::to_string(Object::kLayerCount - 1));
          }
        }
        out.*member = mask;
      },
      [member](const T& in) {
        // Going up through the layers sorts the list and drops duplicates: [9, 8, 9] is written
        // back as [8, 9].
        json::Value layers = json::Value::array();
        for (int layer = 0; layer < Object::kLayerCount; ++layer) {
          if ((in.*member).Contains(layer)) layers.push_back(layer);
        }
        return layers;
      });
}

const std::vector<std::pair<std::string_view, DamageType>>& DamageTypeNames() {
  static const std::vector<std::pair<std::string_view, DamageType>> names = {
      {"Default", DamageType::Default},
      {"Fire", DamageType::Fire},
      {"Frost", DamageType::Frost},
      {"Electric", DamageType::Electric}};
  return names;
}

}  // namespace

const FieldSet<RaycastProjectile>& RaycastProjectileFields() {
  using P = RaycastProjectile;
  static const FieldSet<P> described = [] {
    FieldSet<P> fields;
    LayerList(fields, "playerLayer", &P::playerLayer);
    LayerList(fields, "enemyLayer", &P::enemyLayer);
    Positive(fields, "speed", &P::speed);
    NotNegative(fields, "radius", &P::radius);
    fields.Ref<TemplateAsset>("damageEffect", &P::damageEffect)
        .Ref<TemplateAsset>("explosionVFX", &P::explosionVFX)
        // Signed: a negative gravity lifts the shot.
        .Optional("gravity", &P::gravity);
    return fields;
  }();
  return described;
}

const FieldSet<ParticleDamage>& ParticleDamageFields() {
  using D = ParticleDamage;
  static const FieldSet<D> described = [] {
    FieldSet<D> fields;
    fields.Optional("playerWeapon", &D::playerWeapon)
        .Optional("damageTag", &D::damageTag)
        .Required("collisionParticles", &D::collisionParticles)
        .Ref<TemplateAsset>("damageEffect", &D::damageEffect)
        .Enum("damageType", &D::damageType, DamageTypeNames());
    NotNegative(fields, "damage", &D::damage);
    return fields;
  }();
  return described;
}

void RegisterProjectileContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<RaycastProjectile>("RaycastProjectile", RaycastProjectileFields());
  registry.RegisterComponent<ParticleDamage>("ParticleDamage", ParticleDamageFields());
}

}  // namespace fl

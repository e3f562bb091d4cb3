/*
 * Tells the content loader how to fill the damage effects, damage processors, death trigger and
 * hit feedback from templates, and which values to refuse. Each component type has a function that
 * builds its field set once, on first call, and returns a reference that stays valid for the whole
 * program. Shared helpers add the common effect fields and the range checks, so the kinds cannot
 * drift apart. Registration at the end ties each set to its template name and also makes the
 * delayed death callable by name.
 */
#include "game/combat/damage_effect_content.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/assets/field_set.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "game/characters/player_controller.hpp"
#include "game/combat/damage_effect_death_trigger.hpp"
#include "game/combat/damage_feedback.hpp"
#include "game/combat/damage_processor_disable_damage_effect.hpp"
#include "game/combat/damage_processor_multiplier.hpp"
#include "game/combat/fire_damage_effect.hpp"
#include "game/combat/frost_damage_effect.hpp"

namespace fl {

namespace {

using assets::FieldSet;

// The names are what templates contain, so renaming one breaks existing content, while the enum's
// own names can change freely.
const std::vector<std::pair<std::string_view, BlendType>>& BlendTypeChoices() {
  static const std::vector<std::pair<std::string_view, BlendType>> choices = {
      {"Off", BlendType::Off},
      {"IncreaseLifeTime", BlendType::IncreaseLifeTime},
      {"Additive", BlendType::Additive}};
  return choices;
}

// A value that must not be negative.
template <class T, class M, class Owner>
void NotNegative(FieldSet<T>& fields, const char* name, M Owner::*member) {
  // Zero passes and -1 fails. The member's owner is a separate template parameter, so a field
  // inherited from a base of T works as well.
  fields.Optional(name, member)
      .Check(
          name, [member](const T& in) { return !(in.*member < 0); }, "must not be negative");
}

// The fields every damage effect shares.
template <class T>
void EffectFields(FieldSet<T>& fields) {
  // A duration of 0 would put the end at the moment of applying, so the first Update would already
  // end the effect; hence the check for above 0. The members belong to DamageEffect, which T must
  // derive from.
  fields.Optional("duration", &DamageEffect::duration)
      .Check(
          "duration", [](const T& effect) { return effect.duration > 0.f; }, "must be above 0")
      .Enum("blendType", &DamageEffect::blendType, BlendTypeChoices())
      .Optional("applyOnBlend", &DamageEffect::applyOnBlend);
}

// The set is filled inside a lambda because the helpers need a modifiable object, while the
// finished static is const. The other functions below follow the same pattern.
const FieldSet<FireDamageEffect>& FireFields() {
  static const FieldSet<FireDamageEffect> described = [] {
    using E = FireDamageEffect;
    FieldSet<E> fields;
    // Shared fields come first, then those of the kind itself.
    EffectFields(fields);
    // Zero is allowed for both damages, so a fire may have only a first hit or only a steady burn.
    NotNegative(fields, "startDamage", &E::startDamage);
    NotNegative(fields, "damagePerSecond", &E::damagePerSecond);
    fields.Optional("damageTag", &E::damageTag).Enum("damageType", &E::damageType, DamageTypeChoices());
    return fields;
  }();
  return described;
}

const FieldSet<FrostDamageEffect>& FrostFields() {
  static const FieldSet<FrostDamageEffect> described = [] {
    using E = FrostDamageEffect;
    FieldSet<E> fields;
    EffectFields(fields);
    // Unlike the damages of the fire effect, zero is refused here too.
    fields.Optional("timeMultiplier", &E::timeMultiplier)
        .Check(
            "timeMultiplier", [](const E& effect) { return effect.timeMultiplier > 0.f; }, "must be above 0");
    return fields;
  }();
  return described;
}

const FieldSet<DamageProcessorMultiplier>& MultiplierFields() {
  static const FieldSet<DamageProcessorMultiplier> described = [] {
    using P = DamageProcessorMultiplier;
    FieldSet<P> fields;
    // No range check on the multiplier, so the loader accepts zero and negative values as they
    // are.
    fields.Optional("damageMultiplier", &P::damageMultiplier)
        .Enum("damageType", &P::damageType, DamageTypeChoices());
    return fields;
  }();
  return described;
}

const FieldSet<DamageProcessorDisableDamageEffect>& DisableEffectFields() {
  static const FieldSet<DamageProcessorDisableDamageEffect> described = [] {
    using P = DamageProcessorDisableDamageEffect;
    FieldSet<P> fields;
    fields.Enum("damageType", &P::damageType, DamageTypeChoices())
        .Optional("playerController", &P::playerController);
    // Added as a separate call because the helper takes the whole set rather than continuing the
    // chain. Zero is valid here, unlike the duration of a damage effect.
    NotNegative(fields, "duration", &P::duration);
    return fields;
  }();
  return described;
}

const FieldSet<DamageEffectDeathTrigger>& DeathTriggerFields() {
  static const FieldSet<DamageEffectDeathTrigger> described = [] {
    using T = DamageEffectDeathTrigger;
    FieldSet<T> fields;
    // The trigger ignores untagged hits, so with an empty tag it could never fire; the check
    // reports that at load instead. The character may be left out, as Awake then looks for one on
    // the object or its parents, but without an animator no death animation is triggered.
    fields.Optional("damageEffectTag", &T::damageEffectTag)
        .Check(
            "damageEffectTag", [](const T& trigger) { return !trigger.damageEffectTag.empty(); },
            "must name the tag of the killing hits")
        .Optional("isEnemy", &T::isEnemy)
        .Optional("playerController", &T::playerController)
        .Optional("trigger", &T::trigger)
        .Optional("animator", &T::animator);
    // Zero is allowed and asks for the death without a wait.
    NotNegative(fields, "deathDelay", &T::deathDelay);
    fields.Optional("deactivatingObjects", &T::deactivatingObjects)
        .Optional("deathParticles", &T::deathParticles)
        .Optional("deactivatingCollider", &T::deactivatingCollider);
    return fields;
  }();
  return described;
}

const FieldSet<DamageFeedback>& FeedbackFields() {
  static const FieldSet<DamageFeedback> described = [] {
    using F = DamageFeedback;
    FieldSet<F> fields;
    // The particles are a reference to a template asset, which is instantiated at each hit, while
    // the feedback is a component that already exists. Either may be left out, and DamageFeedback
    // then skips that part.
    fields.Optional("feedback", &F::feedback)
        .Optional("isEnemy", &F::isEnemy)
        .Ref<assets::TemplateAsset>("damageParticles", &F::damageParticles)
        .Optional("damageParticlesRotation", &F::damageParticlesRotation)
        .Optional("ignoreDamageTags", &F::ignoreDamageTags);
    return fields;
  }();
  return described;
}

}  // namespace

// Shared by the fire effect and both damage processors here, and declared in the header so that
// other content code can use the same names.
const std::vector<std::pair<std::string_view, DamageType>>& DamageTypeChoices() {
  static const std::vector<std::pair<std::string_view, DamageType>> choices = {
      {"Default", DamageType::Default},
      {"Fire", DamageType::Fire},
      {"Frost", DamageType::Frost},
      {"Electric", DamageType::Electric}};
  return choices;
}

void RegisterDamageEffectContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<FireDamageEffect>("FireDamageEffect", FireFields());
  registry.RegisterComponent<FrostDamageEffect>("FrostDamageEffect", FrostFields());
  registry.RegisterComponent<DamageProcessorMultiplier>("DamageProcessorMultiplier", MultiplierFields());
  registry.RegisterComponent<DamageProcessorDisableDamageEffect>("DamageProcessorDisableDamageEffect",
                                                                 DisableEffectFields());
  registry.RegisterComponent<DamageEffectDeathTrigger>("DamageEffectDeathTrigger", DeathTriggerFields());
  registry.RegisterComponent<DamageFeedback>("DamageFeedback", FeedbackFields());
  // The trigger schedules its death through InvokeByName, which finds the method by this name.
  // Both sides use the same constant, and this must run before the first such death is due.
  RegisterInvokable<DamageEffectDeathTrigger>(DamageEffectDeathTrigger::kDeathMethod,
                                              &DamageEffectDeathTrigger::Death);
}

}  // namespace fl

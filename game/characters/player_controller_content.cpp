/*
 * Describes which controller members content data may set, under which keys and within which
 * limits, and registers the component with that description. Three helpers fill one field set in
 * turn: references and switches, animation names, then tuning values. The set is built once and
 * shared by every caller.
 */
#include "game/characters/player_controller_content.hpp"

#include "engine/assets/template_asset.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/damage_processor.hpp"
#include "game/characters/player_character_installer.hpp"

namespace fl {

namespace {

using C = PlayerController;

// The animator and the ragdoll puppet have no entry here, so this description cannot set them;
// they are found on the character instead.
void ReferenceFields(assets::FieldSet<C>& fields) {
  fields.Optional("isEnemy", &C::isEnemy)
      .Optional("head", &C::head)
      .Optional("chestBone", &C::chestBone)
      .Optional("attachedCollider", &C::attachedCollider)
      .Optional("critKillBody", &C::critKillBody)
      .Ref<assets::TemplateAsset>("criticalEffect", &C::criticalEffect)
      .Optional("noDamageMoveTags", &C::noDamageMoveTags)
      .Optional("damageProcessors", &C::damageProcessors)
      .Optional("damageProcessorsList", &C::damageProcessorsList)
      .Ref<DeathBehaviourAsset>("playerDeathBehaviour", &C::playerDeathBehaviour)
      .Optional("moveSpeed", &C::moveSpeed);
}

// Data refers to the quoted key, so a member can be renamed freely while its key has to stay. The
// last three entries are not animator parameters but a state name and two state tags.
void ParameterNameFields(assets::FieldSet<C>& fields) {
  fields.Optional("upgradedTrigger", &C::upgradedTrigger)
      .Optional("runBoolean", &C::runBoolean)
      .Optional("attackTrigger", &C::attackTrigger)
      .Optional("canNextAttackBoolean", &C::canNextAttackBoolean)
      .Optional("critAttackTrigger", &C::critAttackTrigger)
      .Optional("critAttackIDInteger", &C::critAttackIDInteger)
      .Optional("damageTrigger", &C::damageTrigger)
      .Optional("rageBoolean", &C::rageBoolean)
      .Optional("critDamageTrigger", &C::critDamageTrigger)
      .Optional("critDamageIDInteger", &C::critDamageIDInteger)
      .Optional("blockBoolean", &C::blockBoolean)
      .Optional("weaponTypeInt", &C::weaponTypeInt)
      .Optional("weaponTypeBlendFloat", &C::weaponTypeBlendFloat)
      .Optional("waitFightBoolean", &C::waitFightBoolean)
      .Optional("victoryBoolean", &C::victoryBoolean)
      .Optional("isEnemyBoolean", &C::isEnemyBoolean)
      .Optional("shieldBlendFloat", &C::shieldBlendFloat)
      .Optional("defaultAnimation", &C::defaultAnimation)
      .Optional("attackStateTag", &C::attackStateTag)
      .Optional("criticalStateTag", &C::criticalStateTag);
}

// A value that must not be negative.
template <class M>
void NotNegative(assets::FieldSet<C>& fields, const char* name, M C::*member) {
  // Comparing with a plain 0 lets one template serve both int and float members. Zero itself
  // passes.
  fields.Optional(name, member)
      .Check(
          name, [member](const C& controller) { return !(controller.*member < 0); }, "must not be negative");
}

void TuningFields(assets::FieldSet<C>& fields) {
  // The attack code rolls Range(0, maximum + 1), so a maximum of 0 still gives the bounds 0 and 1,
  // while -2 would give the inverted bounds 0 and -1.
  NotNegative(fields, "critAttackMaxID", &C::critAttackMaxID);
  NotNegative(fields, "critDamageMaxID", &C::critDamageMaxID);
  NotNegative(fields, "smoothDuration", &C::smoothDuration);
  NotNegative(fields, "attackMinInterval", &C::attackMinInterval);
  NotNegative(fields, "lockAttackDamageTime", &C::lockAttackDamageTime);
  // This is the upper bound of the std::clamp in Lunge, whose lower bound is 0; a negative value
  // would break clamp's rule that the bounds are in order.
  NotNegative(fields, "attackMoveMaxDistance", &C::attackMoveMaxDistance);
  fields
      .Optional("attackLongMoveThreshold", &C::attackLongMoveThreshold)
      // Signed: an enemy's knock-back direction comes from the sign of its distances.
      .Optional("damageMoveDistance", &C::damageMoveDistance)
      .Optional("damageInBlockMoveDistance", &C::damageInBlockMoveDistance)
      .Optional("critDamageMoveDistance", &C::critDamageMoveDistance)
      .Optional("critBlockDamageMoveDistance", &C::critBlockDamageMoveDistance);
  NotNegative(fields, "moveTime", &C::moveTime);
  // IsAlive means health above 0, so a character starting at 0 would count as dead from the
  // outset.
  fields.Optional("startHealth", &C::startHealth)
      .Check(
          "startHealth", [](const C& controller) { return controller.startHealth > 0.f; }, "must be above 0");
  // An attack is critical when its roll is below this chance, so 0 turns critical attacks off.
  fields.Optional("criticalChance", &C::criticalChance)
      .Check(
          "criticalChance",
          [](const C& controller) {
            return controller.criticalChance >= 0.f && controller.criticalChance <= 1.f;
          },
          "must lie between 0 and 1");
  // Added to damageStrength for critical attacks, so 0 makes them as strong as normal ones.
  fields.Optional("criticalStrength", &C::criticalStrength);
  NotNegative(fields, "minDistanceToTarget", &C::minDistanceToTarget);
  fields.Optional("minDistMoveSpeed", &C::minDistMoveSpeed)
      .Optional("applyAnimationMotion", &C::applyAnimationMotion)
      .Optional("damageStrength", &C::damageStrength)
      .Optional("damageMoveAmount", &C::damageMoveAmount)
      .Optional("outDamageMultiplier", &C::outDamageMultiplier)
      .Optional("outDamageIgnoreBlock", &C::outDamageIgnoreBlock)
      .Optional("canDamageTrigger", &C::canDamageTrigger)
      .Optional("ignoreDamage", &C::ignoreDamage);
}

}  // namespace

const assets::FieldSet<PlayerController>& PlayerControllerFields() {
  // A function-local static is built on the first call, once even with concurrent callers, and
  // lives until the program ends, so the returned reference stays valid.
  static const assets::FieldSet<C> described = [] {
    assets::FieldSet<C> fields;
    ReferenceFields(fields);
    ParameterNameFields(fields);
    TuningFields(fields);
    return fields;
  }();
  return described;
}

void RegisterPlayerController(assets::ContentRegistry& registry) {
  registry.RegisterComponent<PlayerController>("PlayerController", PlayerControllerFields());
  registry.RegisterComponent<PlayerCharacterInstaller>("PlayerCharacterInstaller");
}

}  // namespace fl

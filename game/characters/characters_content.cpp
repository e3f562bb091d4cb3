/*
 * Teaches the content registry to load the characters' behaviour files and components. For a
 * behaviour file, a reader first takes its "type", picks the matching field description and fills
 * a new object of that class, which the asset then owns. The descriptions also hold the checks
 * that tie one tuning value to another. RegisterCharactersContent is the entry point and passes on
 * to the registration functions of the neighbouring character modules.
 */
#include "game/characters/characters_content.hpp"

#include <memory>
#include <string>

#include "game/characters/character_animation_content.hpp"
#include "game/characters/humanoid_look.hpp"
#include "game/characters/player_ai_content.hpp"
#include "game/characters/player_controller_content.hpp"
#include "game/characters/player_ik_content.hpp"

namespace fl {

namespace {

using assets::FieldReader;

using assets::FieldSet;

// The lower end of a range must not lie above its upper end.
template <class T, class M>
void Range(FieldSet<T>& fields, const char* minName, M T::*min, const char* maxName, M T::*max) {
  fields.Optional(minName, min).Optional(maxName, max);
  // Written as "max is not less than min", so equal ends pass: 2 and 2 are accepted, 3 and 2 are
  // reported under the upper field's name. The check sees the whole object because it compares two
  // members.
  fields.Check(
      maxName, [min, max](const T& in) { return !(in.*max < in.*min); },
      std::string("must not be below ") + minName);
}

// The lambda lets the description be built in several statements and still end up in a const
// static, made once on the first call.
const FieldSet<EnemyDefaultBehaviour>& DefaultFields() {
  static const FieldSet<EnemyDefaultBehaviour> described = [] {
    using B = EnemyDefaultBehaviour;
    FieldSet<B> fields;
    fields.Optional("counterAttackInterval", &B::counterAttackInterval);
    Range(fields, "attackMinInterval", &B::attackMinInterval, "attackMaxInterval", &B::attackMaxInterval);
    // The chance values have no range check here; the behaviour clamps the sum to 0..1 when it
    // uses it. With both at 0.1 and three hits skipped the chance is 0.4.
    fields.Optional("attackChanceBase", &B::attackChanceBase)
        .Optional("attackChanceFactor", &B::attackChanceFactor);
    return fields;
  }();
  return described;
}

const FieldSet<EnemyGuardBehaviour>& GuardFields() {
  static const FieldSet<EnemyGuardBehaviour> described = [] {
    using B = EnemyGuardBehaviour;
    FieldSet<B> fields;
    Range(fields, "blockDurationMin", &B::blockDurationMin, "blockDurationMax", &B::blockDurationMax);
    fields.Optional("attackMinTime", &B::attackMinTime)
        .Optional("openBlockTimeOffset", &B::openBlockTimeOffset);
    return fields;
  }();
  return described;
}

// The series length needs a stricter rule than Range gives, because it is drawn with the upper end
// excluded: 3 and 5 yield 3 or 4, while 3 and 3 would leave nothing to draw.
const FieldSet<EnemyAssassinBehaviour>& AssassinFields() {
  static const FieldSet<EnemyAssassinBehaviour> described = [] {
    using B = EnemyAssassinBehaviour;
    FieldSet<B> fields;
    // An empty range would leave the series length undefined.
    fields.Optional("seriesMin", &B::seriesMin)
        .Check(
            "seriesMin", [](const B& behaviour) { return behaviour.seriesMin >= 1; },
            "a series has at least one attack")
        .Optional("seriesMax", &B::seriesMax)
        .Check(
            "seriesMax", [](const B& behaviour) { return behaviour.seriesMax > behaviour.seriesMin; },
            "must be above seriesMin");
    // The pause may have equal ends, which simply makes it constant, so the looser Range check is
    // enough.
    Range(fields, "seriesIntervalMin", &B::seriesIntervalMin, "seriesIntervalMax", &B::seriesIntervalMax);
    return fields;
  }();
  return described;
}

const FieldSet<PlayerAnimationDeath>& AnimationDeathFields() {
  static const FieldSet<PlayerAnimationDeath> fields =
      FieldSet<PlayerAnimationDeath>()
          .Required("deathTriggerName", &PlayerAnimationDeath::deathTriggerName)
          .Optional("requestFatality", &PlayerAnimationDeath::requestFatality);
  return fields;
}

const FieldSet<PlayerRagdollDeath>& RagdollDeathFields() {
  static const FieldSet<PlayerRagdollDeath> fields =
      FieldSet<PlayerRagdollDeath>()
          .Optional("critKillForce", &PlayerRagdollDeath::critKillForce)
          .Optional("destroyAfter", &PlayerRagdollDeath::destroyAfter);
  return fields;
}

// A new behaviour of type T with its described fields read.
template <class T>
std::unique_ptr<T> Read(const FieldSet<T>& described, FieldReader& fields) {
  // Starts from the defaults in the class, so a field that the read does not touch keeps its
  // tuning value from there.
  auto behaviour = std::make_unique<T>();
  described.Read(*behaviour, fields);
  return behaviour;
}

// The names in the table are the same strings that each class returns from TypeName, so a new kind
// needs an entry here, a case below and its own field description.
void ReadEnemyBehaviour(EnemyBehaviourAsset& asset, FieldReader& fields) {
  enum class Kind { Default, Guard, Assassin };
  Kind kind = Kind::Default;
  // Without a usable type there is no class to create, so the asset's behaviour stays null.
  if (!fields.Enum("type", kind,
                   {{"EnemyDefaultBehaviour", Kind::Default},
                    {"EnemyGuardBehaviour", Kind::Guard},
                    {"EnemyAssassinBehaviour", Kind::Assassin}}))
    return;
  switch (kind) {
    case Kind::Default:
      asset.behaviour = Read(DefaultFields(), fields);
      break;
    case Kind::Guard:
      asset.behaviour = Read(GuardFields(), fields);
      break;
    case Kind::Assassin:
      asset.behaviour = Read(AssassinFields(), fields);
      break;
  }
}

// Works like ReadEnemyBehaviour: a type that cannot be read leaves the behaviour null, and
// otherwise the kind decides which class is created.
void ReadDeathBehaviour(DeathBehaviourAsset& asset, FieldReader& fields) {
  enum class Kind { Animation, Ragdoll };
  Kind kind = Kind::Animation;
  if (!fields.Enum("type", kind,
                   {{"PlayerAnimationDeath", Kind::Animation}, {"PlayerRagdollDeath", Kind::Ragdoll}}))
    return;
  if (kind == Kind::Animation) {
    asset.behaviour = Read(AnimationDeathFields(), fields);
  } else {
    asset.behaviour = Read(RagdollDeathFields(), fields);
  }
}

}  // namespace

// The folder name ties files to their reader: a file in enemy_behaviours goes to
// ReadEnemyBehaviour, one in death_behaviours to ReadDeathBehaviour.
void RegisterCharactersContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<EnemyBehaviourAsset>(std::string(kEnemyBehavioursFolder), ReadEnemyBehaviour);
  registry.RegisterAssetKind<DeathBehaviourAsset>(std::string(kDeathBehavioursFolder), ReadDeathBehaviour);
  registry.RegisterComponent<HumanoidLook>("HumanoidLook", HumanoidLookFields());
  RegisterCharacterAnimation(registry);
  RegisterPlayerController(registry);
  RegisterPlayerAI(registry);
  RegisterPlayerIKContent(registry);
}

}  // namespace fl

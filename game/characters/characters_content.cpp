#include "game/characters/characters_content.hpp"

#include <string>

namespace fl {

namespace {

using assets::FieldReader;

std::unique_ptr<EnemyBehaviour> ReadDefault(FieldReader& fields) {
  auto behaviour = std::make_unique<EnemyDefaultBehaviour>();
  fields.Optional("counterAttackInterval", behaviour->counterAttackInterval);
  fields.Optional("attackMinInterval", behaviour->attackMinInterval);
  fields.Optional("attackMaxInterval", behaviour->attackMaxInterval);
  fields.Optional("attackChanceBase", behaviour->attackChanceBase);
  fields.Optional("attackChanceFactor", behaviour->attackChanceFactor);
  if (behaviour->attackMaxInterval < behaviour->attackMinInterval)
    fields.Problem("attackMaxInterval", "must not be below attackMinInterval");
  return behaviour;
}

std::unique_ptr<EnemyBehaviour> ReadGuard(FieldReader& fields) {
  auto behaviour = std::make_unique<EnemyGuardBehaviour>();
  fields.Optional("blockDurationMin", behaviour->blockDurationMin);
  fields.Optional("blockDurationMax", behaviour->blockDurationMax);
  fields.Optional("attackMinTime", behaviour->attackMinTime);
  fields.Optional("openBlockTimeOffset", behaviour->openBlockTimeOffset);
  if (behaviour->blockDurationMax < behaviour->blockDurationMin)
    fields.Problem("blockDurationMax", "must not be below blockDurationMin");
  return behaviour;
}

std::unique_ptr<EnemyBehaviour> ReadAssassin(FieldReader& fields) {
  auto behaviour = std::make_unique<EnemyAssassinBehaviour>();
  fields.Optional("seriesMin", behaviour->seriesMin);
  fields.Optional("seriesMax", behaviour->seriesMax);
  fields.Optional("seriesIntervalMin", behaviour->seriesIntervalMin);
  fields.Optional("seriesIntervalMax", behaviour->seriesIntervalMax);
  // An empty range would leave the series length undefined.
  if (behaviour->seriesMin < 1) fields.Problem("seriesMin", "a series has at least one attack");
  if (behaviour->seriesMax <= behaviour->seriesMin) fields.Problem("seriesMax", "must be above seriesMin");
  if (behaviour->seriesIntervalMax < behaviour->seriesIntervalMin)
    fields.Problem("seriesIntervalMax", "must not be below seriesIntervalMin");
  return behaviour;
}

void ReadEnemyBehaviour(EnemyBehaviourAsset& asset, FieldReader& fields) {
  enum class Kind { Default, Guard, Assassin };
  Kind kind = Kind::Default;
  if (!fields.Enum("type", kind,
                   {{"EnemyDefaultBehaviour", Kind::Default},
                    {"EnemyGuardBehaviour", Kind::Guard},
                    {"EnemyAssassinBehaviour", Kind::Assassin}}))
    return;
  switch (kind) {
    case Kind::Default:
      asset.behaviour = ReadDefault(fields);
      break;
    case Kind::Guard:
      asset.behaviour = ReadGuard(fields);
      break;
    case Kind::Assassin:
      asset.behaviour = ReadAssassin(fields);
      break;
  }
}

void ReadDeathBehaviour(DeathBehaviourAsset& asset, FieldReader& fields) {
  enum class Kind { Animation, Ragdoll };
  Kind kind = Kind::Animation;
  if (!fields.Enum("type", kind,
                   {{"PlayerAnimationDeath", Kind::Animation}, {"PlayerRagdollDeath", Kind::Ragdoll}}))
    return;
  if (kind == Kind::Animation) {
    auto death = std::make_unique<PlayerAnimationDeath>();
    fields.Required("deathTriggerName", death->deathTriggerName);
    fields.Optional("requestFatality", death->requestFatality);
    asset.behaviour = std::move(death);
  } else {
    auto death = std::make_unique<PlayerRagdollDeath>();
    fields.Optional("critKillForce", death->critKillForce);
    fields.Optional("destroyAfter", death->destroyAfter);
    asset.behaviour = std::move(death);
  }
}

}  // namespace

void RegisterCharactersContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<EnemyBehaviourAsset>(std::string(kEnemyBehavioursFolder), ReadEnemyBehaviour);
  registry.RegisterAssetKind<DeathBehaviourAsset>(std::string(kDeathBehavioursFolder), ReadDeathBehaviour);
}

}  // namespace fl

#include "game/economy/economy_content.hpp"

#include <string>

#include "game/economy/player_characteristics_progression.hpp"

namespace fl {

namespace {

using Parameters = PlayerCharacteristicsProgression::CharacteristicParameters;

void ReadParameters(Parameters& params, assets::FieldReader& fields) {
  fields.Required("BaseValue", params.BaseValue);
  fields.Required("UpgradeAmount", params.UpgradeAmount);
  fields.Required("CostBase", params.CostBase);
  fields.Required("CostFactor", params.CostFactor);
  if (params.CostBase < 0) fields.Problem("CostBase", "an upgrade cannot pay the player");
  if (params.CostFactor < 0) fields.Problem("CostFactor", "upgrades cannot get cheaper with the level");
}

void ReadProgression(PlayerCharacteristicsProgression& progression, assets::FieldReader& fields) {
  fields.Required("HealthParams", progression.HealthParams, ReadParameters);
  fields.Required("AttackParams", progression.AttackParams, ReadParameters);
  fields.Required("EarningsParams", progression.EarningsParams, ReadParameters);
}

}  // namespace

void RegisterEconomyContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<PlayerCharacteristicsProgression>(std::string(kCharacteristicsFolder),
                                                               ReadProgression);
}

}  // namespace fl

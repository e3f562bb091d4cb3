/*
 * Describes how a characteristic progression is laid out in content and registers it as an asset
 * kind. One field set for a parameter block is nested three times in the progression's set, which
 * RegisterEconomyContent ties to the characteristics folder.
 */
#include "game/economy/economy_content.hpp"

#include <string>

#include "engine/assets/field_set.hpp"
#include "game/economy/player_characteristics_progression.hpp"

namespace fl {

namespace {

using assets::FieldSet;
using Parameters = PlayerCharacteristicsProgression::CharacteristicParameters;

// All four numbers are required. The checks refuse a negative CostBase or CostFactor but accept 0,
// which gives a free first upgrade or a price that stays flat. BaseValue and UpgradeAmount have no
// check of their own.
const FieldSet<Parameters>& ParametersFields() {
  static const FieldSet<Parameters> fields =
      FieldSet<Parameters>()
          .Required("BaseValue", &Parameters::BaseValue)
          .Required("UpgradeAmount", &Parameters::UpgradeAmount)
          .Required("CostBase", &Parameters::CostBase)
          .Required("CostFactor", &Parameters::CostFactor)
          .Check(
              "CostBase", [](const Parameters& params) { return params.CostBase >= 0; },
              "an upgrade cannot pay the player")
          .Check(
              "CostFactor", [](const Parameters& params) { return params.CostFactor >= 0; },
              "upgrades cannot get cheaper with the level");
  return fields;
}

// Health, attack and earnings share ParametersFields, so a field or check added there applies to
// all three blocks.
const FieldSet<PlayerCharacteristicsProgression>& ProgressionFields() {
  using Progression = PlayerCharacteristicsProgression;
  static const FieldSet<Progression> fields =
      FieldSet<Progression>()
          .Nested("HealthParams", &Progression::HealthParams, ParametersFields(), true)
          .Nested("AttackParams", &Progression::AttackParams, ParametersFields(), true)
          .Nested("EarningsParams", &Progression::EarningsParams, ParametersFields(), true);
  return fields;
}

}  // namespace

void RegisterEconomyContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<PlayerCharacteristicsProgression>(std::string(kCharacteristicsFolder),
                                                               ProgressionFields());
}

}  // namespace fl

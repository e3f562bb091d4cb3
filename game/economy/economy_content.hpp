#pragma once

#include <string_view>

#include "engine/assets/content_registry.hpp"

namespace fl {

// Content folder of the characteristic progressions: content/characteristics/<Name>.json.
inline constexpr std::string_view kCharacteristicsFolder = "characteristics";
// The progression the game plays with.
inline constexpr std::string_view kPlayerCharacteristicsName = "Player Characteristics";

// Registers the PlayerCharacteristicsProgression asset kind: "HealthParams", "AttackParams" and
// "EarningsParams", each {"BaseValue", "UpgradeAmount", "CostBase", "CostFactor"}.
void RegisterEconomyContent(assets::ContentRegistry& registry);

}  // namespace fl

#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/content_registry.hpp"
#include "game/core/damage_type.hpp"

namespace fl {

// The damage types by their content names ("Default", "Fire", "Frost", "Electric").
const std::vector<std::pair<std::string_view, DamageType>>& DamageTypeChoices();

// Damage effects (FireDamageEffect, FrostDamageEffect), the enemies' damage processors, the fire death
// trigger and the hit feedback.
void RegisterDamageEffectContent(assets::ContentRegistry& registry);

}  // namespace fl

#pragma once

#include "engine/assets/content_registry.hpp"

namespace fl {

// The component types of weapons, equipment and damage, for item, character and effect templates.
void RegisterCombatContent(assets::ContentRegistry& registry);

}  // namespace fl

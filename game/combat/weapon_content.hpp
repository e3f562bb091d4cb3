#pragma once

#include "engine/assets/content_registry.hpp"

namespace fl {

// The weapon components for item and character templates: ItemWeapon, WeaponShootingAnimation,
// BallistaShootingAnimation. Also makes "Detach" callable by name on weapons.
void RegisterWeaponContent(assets::ContentRegistry& registry);

}  // namespace fl

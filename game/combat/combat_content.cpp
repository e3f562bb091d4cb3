#include "game/combat/combat_content.hpp"

#include "game/combat/damage_effect_content.hpp"
#include "game/combat/equipment_content.hpp"
#include "game/combat/projectile_content.hpp"
#include "game/combat/weapon_content.hpp"

namespace fl {

void RegisterCombatContent(assets::ContentRegistry& registry) {
  // Each part of the combat code registers its own component types here.
  RegisterWeaponContent(registry);
  RegisterEquipmentContent(registry);
  RegisterDamageEffectContent(registry);
  RegisterProjectileContent(registry);
}

}  // namespace fl

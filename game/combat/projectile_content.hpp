#pragma once

#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_set.hpp"
#include "game/combat/particle_damage.hpp"
#include "game/combat/raycast_projectile.hpp"

namespace fl {

const assets::FieldSet<RaycastProjectile>& RaycastProjectileFields();
const assets::FieldSet<ParticleDamage>& ParticleDamageFields();

// The damage dealers that are not held weapons: a gun's projectile and a particle weapon's particles.
void RegisterProjectileContent(assets::ContentRegistry& registry);

}  // namespace fl

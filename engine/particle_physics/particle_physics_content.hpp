#pragma once

#include "engine/assets/content_registry.hpp"

namespace fl::physics {

// Component "ParticleCollision", beside a particle system: enabled (true), collidesWith (the layer numbers
// its particles hit, 0..31; every layer when absent), response ("kill", the default, or "bounce"),
// bounciness (0.5, from 0 to 1), radiusScale (1, not negative), hitTriggers (false).
void RegisterParticlePhysicsContent(assets::ContentRegistry& registry);

}  // namespace fl::physics

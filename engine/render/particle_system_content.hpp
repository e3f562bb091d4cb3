#pragma once

#include "engine/assets/content_registry.hpp"

namespace fl {

// Component "ParticleSystem" for templates: the emission settings of ParticleSystem::Settings by their names
// (duration above 0, looping, startDelay, startLifetime above 0, startSpeed, startSize, startColor, endColor,
// endSizeFactor, gravity, simulationSpeed, maxParticles above 0, playOnAwake, rateOverTime, coneAngle,
// shapeRadius).
void RegisterParticleSystemContent(assets::ContentRegistry& registry);

}  // namespace fl

/*
 * Makes ParticleSystem available to templates by name. A field table ties each setting's text name
 * to the member it fills and, for some settings, to a test with the message for a bad value. The
 * registration function hands that table to the content registry together with the component name.
 * A new member of Settings stays out of the table until it gets an entry here.
 */
#include "engine/render/particle_system_content.hpp"

#include "engine/assets/field_set.hpp"
#include "engine/render/particle_system.hpp"

namespace fl {

namespace {

using Settings = ParticleSystem::Settings;

// Each entry takes two member pointers because the values sit one level down, in the component's
// settings struct. The tests receive the whole component, so one test could compare several
// settings. The limits differ at zero: a duration of 0 fails, while a startDelay of 0 passes. A
// NaN fails the float tests too, since its comparisons are false.
const assets::FieldSet<ParticleSystem>& ParticleSystemFields() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // after registration.
  static const assets::FieldSet<ParticleSystem> fields =
      assets::FieldSet<ParticleSystem>()
          .Optional("duration", &ParticleSystem::settings, &Settings::duration)
          .Check(
              "duration", [](const ParticleSystem& p) { return p.settings.duration > 0.f; },
              "must be above 0")
          .Optional("looping", &ParticleSystem::settings, &Settings::looping)
          .Optional("startDelay", &ParticleSystem::settings, &Settings::startDelay)
          .Check(
              "startDelay", [](const ParticleSystem& p) { return p.settings.startDelay >= 0.f; },
              "must be 0 or more")
          .Optional("startLifetime", &ParticleSystem::settings, &Settings::startLifetime)
          .Check(
              "startLifetime", [](const ParticleSystem& p) { return p.settings.startLifetime > 0.f; },
              "must be above 0")
          .Optional("startSpeed", &ParticleSystem::settings, &Settings::startSpeed)
          .Optional("startSize", &ParticleSystem::settings, &Settings::startSize)
          .Check(
              "startSize", [](const ParticleSystem& p) { return p.settings.startSize >= 0.f; },
              "must be 0 or more")
          .Optional("startColor", &ParticleSystem::settings, &Settings::startColor)
          .Optional("endColor", &ParticleSystem::settings, &Settings::endColor)
          .Optional("endSizeFactor", &ParticleSystem::settings, &Settings::endSizeFactor)
          .Optional("gravity", &ParticleSystem::settings, &Settings::gravity)
          .Optional("simulationSpeed", &ParticleSystem::settings, &Settings::simulationSpeed)
          .Optional("maxParticles", &ParticleSystem::settings, &Settings::maxParticles)
          .Check(
              "maxParticles", [](const ParticleSystem& p) { return p.settings.maxParticles > 0; },
              "must be above 0")
          .Optional("playOnAwake", &ParticleSystem::settings, &Settings::playOnAwake)
          .Optional("rateOverTime", &ParticleSystem::settings, &Settings::rateOverTime)
          .Check(
              "rateOverTime", [](const ParticleSystem& p) { return p.settings.rateOverTime >= 0.f; },
              "must be 0 or more")
          .Optional("coneAngle", &ParticleSystem::settings, &Settings::coneAngle)
          .Optional("shapeRadius", &ParticleSystem::settings, &Settings::shapeRadius);
  return fields;
}

}  // namespace

void RegisterParticleSystemContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<ParticleSystem>("ParticleSystem", ParticleSystemFields());
}

}  // namespace fl

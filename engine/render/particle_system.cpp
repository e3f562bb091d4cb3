/*
 * Simulates particles step by step and draws them as quads spanned by the camera's right and up
 * axes, gathered in one mesh per frame. A step first ages and moves the existing particles, then
 * emits, so a new particle stays at its spawn point until the next step. The playing_ flag keeps
 * the emission clock running, while emitting_ lets timed emission add particles. After a plain
 * Stop the remaining particles live out their time, and Emission clears playing_ once none are
 * left.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/billboard.hpp"
#include "engine/render/effect_materials.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

namespace {
glm::vec4 Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return GetObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* system : Family(withChildren)) {
    // A system that is still playing keeps its delay, clock and emission debt, so Play after a
    // plain Stop resumes instead of starting over.
    if (!system->playing_) {
      system->delayLeft_ = system->settings.startDelay;
      system->time_ = 0.f;
      system->emitDebt_ = 0.f;
    }
    system->playing_ = true;
    system->emitting_ = true;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* system : Family(withChildren)) {
    system->emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
      system->particles_.clear();
      system->playing_ = false;
    }
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* system : Family(withChildren)) system->particles_.clear();
}

// The clearing stop matters: it resets playing_, without which Play would not rewind the delay and
// clock.
void ParticleSystem::Restart() {
  Stop(false, ParticleStopBehavior::StopEmittingAndClear);
  Play(false);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the limit the request is dropped, not queued.
  if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
  const Transform& transform = GetTransform();
  // A direction inside the cone around forward.
  const float spread = std::tan(glm::radians(std::clamp(settings.coneAngle, 0.f, 89.f)));
  const float angle = random_.Range(0.f, 6.2831853f);
  // The square root spreads directions evenly over the cone's cross-section instead of bunching
  // them at the axis; a draw of 0.25 lands at half the spread.
  const float radial = std::sqrt(random_.Value()) * spread;
  const glm::vec3 local = glm::normalize(glm::vec3(std::cos(angle) * radial, std::sin(angle) * radial, 1.f));
  Particle particle;
  particle.position = transform.Position() + random_.InsideUnitSphere() * settings.shapeRadius;
  particle.velocity = transform.TransformDirection(local) * settings.startSpeed;
  // The minimum keeps the later divisions of age by lifetime away from zero.
  particle.lifetime = std::max(settings.startLifetime, 1e-3f);
  particle.size = settings.startSize;
  particles_.push_back(particle);
}

void ParticleSystem::Start() {
  if (settings.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
  Simulate(GetScene().GetClock().DeltaTime() * settings.simulationSpeed);
}

// For size 2 and an end factor of 0.5, a particle halfway through its life measures 2 * (1 - 0.25)
// = 1.5.
float ParticleSystem::SizeOf(const Particle& particle) const {
  const float t = particle.age / particle.lifetime;
  return particle.size * (1.f + (settings.endSizeFactor - 1.f) * t);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.f) return;
  MoveParticles(seconds);
  Emission(seconds);
}

void ParticleSystem::MoveParticles(float seconds) {
  if (moveCheck_) moveCheck_->StepStarting();
  for (Particle& particle : particles_) {
    particle.age += seconds;
    // Velocity changes before position, so gravity already affects this step's movement.
    particle.velocity.y -= settings.gravity * seconds;
    const glm::vec3 from = particle.position;
    particle.position += particle.velocity * seconds;
    // A particle whose life ended this step no longer reaches anything.
    if (moveCheck_ && particle.age < particle.lifetime &&
        !moveCheck_->Moved(particle, from, SizeOf(particle) * 0.5f)) {
      // A refused move ends the particle's life, and the erase below removes it in this same step.
      particle.age = particle.lifetime;
    }
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (moveCheck_) moveCheck_->StepEnded();
}

void ParticleSystem::Emission(float seconds) {
  if (!playing_) return;
  float left = seconds;
  if (delayLeft_ > 0.f) {
    // Only the time left after the delay counts: a delay of 0.1 in a step of 0.25 leaves 0.15 for
    // emission.
    const float used = std::min(delayLeft_, left);
    delayLeft_ -= used;
    left -= used;
  }
  if (left <= 0.f) return;
  if (emitting_) {
    // Without looping, emission is cut at the duration: with duration 1 and time_ 0.9, a step of
    // 0.25 emits for only 0.1.
    const float active = settings.looping ? left : std::clamp(settings.duration - time_, 0.f, left);
    emitDebt_ += active * settings.rateOverTime * settings.rateOverTimeMultiplier;
    // The fraction carries over, so low rates still emit: a debt of 2.5 spawns 2 particles and
    // keeps 0.5.
    const int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    Emit(count);
  }
  time_ += left;
  if (settings.looping) {
    // The guard avoids fmod by zero, which would turn the clock into NaN.
    if (settings.duration > 0.f) time_ = std::fmod(time_, settings.duration);
  } else if (time_ >= settings.duration) {
    emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::CollectDraws(DrawCollector& collector) {
  if (particles_.empty()) return;
  Mesh& mesh = collector.NewFrameMesh();
  for (const Particle& particle : particles_) {
    const float t = particle.age / particle.lifetime;
    AddBillboard(mesh, particle.position, SizeOf(particle) * 0.5f, collector.CameraRight(),
                 collector.CameraUp(), Mix(settings.startColor, settings.endColor, t));
  }
  // Particle positions are already in world space, hence the identity matrix.
  collector.Add(mesh, MaterialOr(0, effects::ParticleMaterial()), glm::mat4(1.f), SortingOrder(), true);
}

}  // namespace fl

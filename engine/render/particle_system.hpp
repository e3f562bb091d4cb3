#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/core/random.hpp"
#include "engine/render/render_component.hpp"

namespace fl {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// Camera-facing particles simulated on the CPU in game time (times `simulationSpeed`). Particles start in a
// cone around the object's forward axis and live in world space, so moving the system leaves them behind.
class ParticleSystem : public RenderComponent {
 public:
  struct Settings {
    float duration = 5.f;  // one emission cycle
    bool looping = true;
    float startDelay = 0.f;
    float startLifetime = 1.f;
    float startSpeed = 2.f;
    float startSize = 0.2f;
    Color startColor = Color::White;
    Color endColor = Color::Clear;  // colour at the end of a particle's life
    float endSizeFactor = 1.f;      // size at the end of life relative to the start
    float gravity = 0.f;            // world units per second squared, downward
    float simulationSpeed = 1.f;
    int maxParticles = 1000;
    bool playOnAwake = true;
    float rateOverTime = 10.f;  // particles per second while emitting
    float rateOverTimeMultiplier = 1.f;
    float coneAngle = 25.f;   // degrees from forward
    float shapeRadius = 0.f;  // spawn spread around the object
  };

  struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
  };

  // Tests each particle's move of a step against the world. It lives in a module that knows the physics, so
  // rendering never depends on it, and only systems that have one pay for it.
  class MoveCheck {
   public:
    virtual void StepStarting() = 0;
    // The particle moved from `from` to where it is now, its velocity already updated. The check may move it
    // and change its velocity (a bounce); false removes it.
    virtual bool Moved(Particle& particle, const glm::vec3& from, float radius) = 0;
    // Every live particle of the step was checked; emission for the step comes after.
    virtual void StepEnded() = 0;

   protected:
    ~MoveCheck() = default;
  };

  Settings settings;

  // Starts (or resumes) the system, with the particle systems below it when asked.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes every live particle.
  void Clear(bool withChildren = true);
  // Emits `count` particles at once, playing or not.
  void Emit(int count);
  // Restarts the stream of particles from the first cycle.
  void Restart();

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Seconds the system has run in its current cycle (after the start delay).
  float Time() const { return time_; }
  // Advances by `seconds` of simulation time (the frame's game time runs through this each Update).
  void Simulate(float seconds);
  void SetRandomSeed(std::uint32_t seed) { random_.Seed(seed); }
  // nullptr: particles move freely. The check must outlive the system or be unset first.
  void SetMoveCheck(MoveCheck* check) { moveCheck_ = check; }
  MoveCheck* GetMoveCheck() const { return moveCheck_; }
  // The particle's size now, between its start size and its size at the end of its life.
  float SizeOf(const Particle& particle) const;

  bool IsParticleRenderer() const override { return true; }
  void CollectDraws(DrawCollector& collector) override;

 protected:
  // Plays at the start of the first frame, so whoever created the system can still turn playOnAwake off.
  void Start() override;
  void Update() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void Spawn();
  void MoveParticles(float seconds);
  void Emission(float seconds);

  std::vector<Particle> particles_;
  Random random_;
  MoveCheck* moveCheck_ = nullptr;
  bool playing_ = false;
  bool emitting_ = false;
  float delayLeft_ = 0.f;
  float time_ = 0.f;
  float emitDebt_ = 0.f;
};

}  // namespace fl

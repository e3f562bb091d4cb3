// Particle collision cost: a system streaming 300 particles a second at a wall and a floor, stepped once per
// iteration, with and without collision, and every heap allocation during the steps counted through a
// replaced global operator new (none are expected once the stream has reached its steady state).
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"

#include <cstddef>

#include "engine/particle_physics/particle_collision.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl {
namespace {

constexpr float kStep = 1.f / 60.f;

struct Stream {
  Scene scene;
  physics::PhysicsWorld& world = physics::PhysicsWorld::Attach(scene);
  ParticleSystem* system = nullptr;
  int hits = 0;

  explicit Stream(bool collide) {
    AddBox({0, 0, 6}, {8, 8, 1});
    AddBox({0, -2, 0}, {20, 1, 20});
    for (int i = 0; i < 100; ++i)
      AddBox({30.f + static_cast<float>(i % 10) * 3.f, 0, static_cast<float>(i / 10) * 3.f}, {1, 1, 1});
    Object& shooter = scene.CreateObject("shooter");
    system = &shooter.AddComponent<ParticleSystem>();
    system->settings.playOnAwake = false;
    system->settings.rateOverTime = 300.f;
    system->settings.startSpeed = 8.f;
    system->settings.startLifetime = 2.f;
    system->settings.gravity = 3.f;
    system->settings.coneAngle = 30.f;
    system->SetRandomSeed(7);
    if (collide) {
      auto& collision = shooter.AddComponent<physics::ParticleCollision>();
      collision.response = physics::ParticleHitResponse::Bounce;
      collision.AddListener([this](Object&, std::span<const physics::ParticleCollisionEvent> events) {
        hits += static_cast<int>(events.size());
      });
    }
    system->Play();
    scene.RunFrame();
    for (int i = 0; i < 600; ++i) system->Simulate(kStep);  // the stream reaches its steady state
  }

  void AddBox(const glm::vec3& position, const glm::vec3& size) {
    Object& object = scene.CreateObject("box");
    object.GetTransform().SetPosition(position);
    object.AddComponent<physics::BoxCollider>().SetSize(size);
  }
};

void BM_ParticleStep(benchmark::State& state) {
  Stream stream(state.range(0) != 0);
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) stream.system->Simulate(kStep);
  const double steps = static_cast<double>(state.iterations());
  state.counters["particles"] = stream.system->ParticleCount();
  state.counters["hits_per_step"] = static_cast<double>(stream.hits) / (steps + 600.0);
  state.counters["allocs_per_step"] = static_cast<double>(bench::AllocationCount() - before) / steps;
}
BENCHMARK(BM_ParticleStep)->ArgName("collide")->Arg(0)->Arg(1);

}  // namespace
}  // namespace fl

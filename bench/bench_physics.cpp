#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/game_content.hpp"
#include "app/paths.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/ragdoll/ragdoll_puppet.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace {

using fl::physics::PhysicsWorld;
using fl::physics::Ray;

constexpr int kColliders = 100;
constexpr std::size_t kRays = 512;

// A level-sized scene: 100 spheres, turned boxes and capsules scattered over 40 x 40 m on 4 layers, and a
// fixed set of rays from the edge of the field through it.
class Field {
 public:
  Field() : world_(PhysicsWorld::Attach(scene_)) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-20.f, 20.f);
    std::uniform_real_distribution<float> height(0.f, 3.f);
    std::uniform_real_distribution<float> size(0.3f, 1.5f);
    std::uniform_real_distribution<float> angle(0.f, 6.283f);
    for (int i = 0; i < kColliders; ++i) {
      fl::Object& object = scene_.CreateObject("collider");
      object.SetLayer(i % 4);
      object.GetTransform().SetPosition({across(random), height(random), across(random)});
      object.GetTransform().SetRotation(glm::angleAxis(angle(random), glm::vec3(0, 1, 0)));
      switch (i % 3) {
        case 0:
          object.AddComponent<fl::physics::SphereCollider>().SetRadius(size(random));
          break;
        case 1:
          object.AddComponent<fl::physics::BoxCollider>().SetSize(
              glm::vec3(size(random), size(random), size(random)));
          break;
        default: {
          auto& capsule = object.AddComponent<fl::physics::CapsuleCollider>();
          capsule.SetRadius(size(random) * 0.5f);
          capsule.SetHeight(size(random) * 3.f);
        }
      }
    }
    // Queries run in a running game, whose physics steps have tidied the broadphase.
    for (int frame = 0; frame < 3; ++frame) scene_.RunFrame();
    for (std::size_t i = 0; i < kRays; ++i) {
      const glm::vec3 from(across(random), 1.5f, -25.f);
      const glm::vec3 to(across(random), height(random), 25.f);
      rays_.push_back({from, glm::normalize(to - from)});
    }
  }

  PhysicsWorld& World() { return world_; }
  fl::Scene& Scene() { return scene_; }
  const Ray& NextRay() { return rays_[next_++ % kRays]; }

 private:
  fl::Scene scene_;
  PhysicsWorld& world_;
  std::vector<Ray> rays_;
  std::size_t next_ = 0;
};

void BM_Raycast(benchmark::State& state) {
  Field field;
  for (auto _ : state) benchmark::DoNotOptimize(field.World().Raycast(field.NextRay()));
}
BENCHMARK(BM_Raycast);

void BM_RaycastMasked(benchmark::State& state) {
  Field field;
  const auto mask = fl::physics::LayerMask::Of({1, 2});
  for (auto _ : state) benchmark::DoNotOptimize(field.World().Raycast(field.NextRay(), 60.f, mask));
}
BENCHMARK(BM_RaycastMasked);

void BM_RaycastAll(benchmark::State& state) {
  Field field;
  for (auto _ : state) benchmark::DoNotOptimize(field.World().RaycastAll(field.NextRay()));
}
BENCHMARK(BM_RaycastAll);

void BM_SphereCast(benchmark::State& state) {
  Field field;
  const float radius = static_cast<float>(state.range(0)) / 10.f;
  for (auto _ : state) benchmark::DoNotOptimize(field.World().SphereCast(field.NextRay(), radius, 50.f));
}
BENCHMARK(BM_SphereCast)->Arg(1)->Arg(2);

void BM_SphereCastAll(benchmark::State& state) {
  Field field;
  for (auto _ : state) benchmark::DoNotOptimize(field.World().SphereCastAll(field.NextRay(), 0.2f, 50.f));
}
BENCHMARK(BM_SphereCastAll);

// A short melee sweep, from last frame's blade position to this frame's.
void BM_ShortSphereCast(benchmark::State& state) {
  Field field;
  for (auto _ : state) benchmark::DoNotOptimize(field.World().SphereCast(field.NextRay(), 0.1f, 0.5f));
}
BENCHMARK(BM_ShortSphereCast);

// The field on a floor, with twenty bodies (boxes and balls) dropped over its middle.
class BodyField {
 public:
  BodyField() {
    fl::Object& floor = field_.Scene().CreateObject("floor");
    floor.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    floor.AddComponent<fl::physics::BoxCollider>().SetSize({60.f, 1.f, 60.f});
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-5.f, 5.f);
    for (int i = 0; i < kBodies; ++i) {
      fl::Object& object = field_.Scene().CreateObject("body");
      object.GetTransform().SetPosition({across(random), 7.f + static_cast<float>(i) * 0.5f, across(random)});
      if (i % 2 == 0) {
        object.AddComponent<fl::physics::BoxCollider>().SetSize({0.6f, 0.4f, 0.8f});
      } else {
        object.AddComponent<fl::physics::SphereCollider>().SetRadius(0.3f);
      }
      bodies_.push_back(&object.AddComponent<fl::physics::RigidBody>());
    }
  }

  fl::Scene& Scene() { return field_.Scene(); }
  const std::vector<fl::physics::RigidBody*>& Bodies() const { return bodies_; }
  int Asleep() const {
    int asleep = 0;
    for (const auto* body : bodies_) asleep += body->IsSleeping() ? 1 : 0;
    return asleep;
  }

 private:
  static constexpr int kBodies = 20;
  Field field_;
  std::vector<fl::physics::RigidBody*> bodies_;
};

// A frame of the scene (the physics step is nearly all of it) once every body has come to rest.
void BM_PhysicsStepSettled(benchmark::State& state) {
  BodyField field;
  for (int frame = 0; frame < 900; ++frame) field.Scene().RunFrame();
  for (auto _ : state) field.Scene().RunFrame();
  state.counters["asleep"] = field.Asleep();
}
BENCHMARK(BM_PhysicsStepSettled);

// The same while every body is in motion: each second they are all thrown up again, towards the middle so
// that none leaves the floor.
void BM_PhysicsStepAllMoving(benchmark::State& state) {
  BodyField field;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> sideways(-2.f, 2.f);
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 60 == 0) {
      for (auto* body : field.Bodies()) {
        const glm::vec3 at = body->GetTransform().Position();
        body->SetVelocity({sideways(random) - at.x * 0.5f, 6.f, sideways(random) - at.z * 0.5f});
      }
    }
    field.Scene().RunFrame();
  }
  state.counters["asleep"] = field.Asleep();
}
BENCHMARK(BM_PhysicsStepAllMoving);

// The body field with two shipped player figures standing in it, their ragdolls ready.
class RagdollField {
 public:
  RagdollField() : content_(fl::app::LoadGameContent(fl::app::ResolveContentDir(std::nullopt))) {
    const auto& player = content_->Get<fl::assets::TemplateAsset>("Player");
    for (const float x : {-1.5f, 1.5f}) {
      fl::Object& root = bodies_.Scene().Instantiate(player, {x, 0.f, -22.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
      puppets_.push_back(root.GetComponentInChildren<fl::RagdollPuppet>());
    }
    for (int frame = 0; frame < 900; ++frame) bodies_.Scene().RunFrame();
  }

  BodyField& Bodies() { return bodies_; }
  const std::vector<fl::RagdollPuppet*>& Puppets() const { return puppets_; }
  void Kill() {
    for (auto* puppet : puppets_) puppet->Kill();
  }
  int PartsAsleep() const {
    int asleep = 0;
    for (const auto* puppet : puppets_) {
      for (const auto* body : puppet->Bodies()) asleep += body->IsSleeping() ? 1 : 0;
    }
    return asleep;
  }

 private:
  std::unique_ptr<fl::assets::ContentDatabase> content_;
  BodyField bodies_;
  std::vector<fl::RagdollPuppet*> puppets_;
};

// A frame with the twenty bodies at rest and two living characters, whose ragdolls wait outside the world.
void BM_PhysicsStepRagdollsAlive(benchmark::State& state) {
  RagdollField field;
  for (auto _ : state) field.Bodies().Scene().RunFrame();
}
BENCHMARK(BM_PhysicsStepRagdollsAlive);

// The same once both characters were killed and their ragdolls came to rest.
void BM_PhysicsStepRagdollsSettled(benchmark::State& state) {
  RagdollField field;
  field.Kill();
  for (int frame = 0; frame < 900; ++frame) field.Bodies().Scene().RunFrame();
  for (auto _ : state) field.Bodies().Scene().RunFrame();
  state.counters["partsAsleep"] = field.PartsAsleep();
}
BENCHMARK(BM_PhysicsStepRagdollsSettled);

// Worst case: both ragdolls and all twenty bodies thrown up every second, so everything is always moving.
void BM_PhysicsStepRagdollsFalling(benchmark::State& state) {
  RagdollField field;
  field.Kill();
  std::mt19937 random(5);
  std::uniform_real_distribution<float> sideways(-2.f, 2.f);
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 60 == 0) {
      for (auto* body : field.Bodies().Bodies()) {
        const glm::vec3 at = body->GetTransform().Position();
        body->SetVelocity({sideways(random) - at.x * 0.5f, 6.f, sideways(random) - at.z * 0.5f});
      }
      for (auto* puppet : field.Puppets()) {
        for (auto* body : puppet->Bodies()) body->SetVelocity({0.f, 5.f, 0.f});
      }
    }
    field.Bodies().Scene().RunFrame();
  }
  state.counters["partsAsleep"] = field.PartsAsleep();
}
BENCHMARK(BM_PhysicsStepRagdollsFalling);

}  // namespace

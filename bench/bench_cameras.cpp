// The camera brain's cost per frame with 8 virtual cameras: each one updated (half following a moving
// target with damping, half following and aiming at a 4-member target group), the live one chosen and
// filmed; once holding one shot, once with the live shot changing every half second so a blend always runs.
// Heap allocations during the frames are counted through a replaced global operator new.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"

#include <cstddef>
#include <vector>

#include "engine/cameras/camera_brain.hpp"
#include "engine/cameras/camera_target_group.hpp"
#include "engine/cameras/virtual_camera.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl {
namespace {

constexpr int kCameraCount = 8;
constexpr int kGroupMembers = 4;
constexpr int kFramesPerShot = 30;

// Moves the fighters every frame, so the cameras always have somewhere to go.
class Walker : public Component {
 public:
  float speed = 1.f;

 protected:
  void Update() override {
    Transform& self = GetTransform();
    self.SetPosition(self.Position() + glm::vec3(0.f, 0.f, speed / 60.f));
  }
};

struct World {
  Scene scene;
  std::vector<VirtualCamera*> shots;

  World() {
    Object& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<CameraBrain>();
    Object& groupObject = scene.CreateObject("Fight Targets");
    auto& group = groupObject.AddComponent<CameraTargetGroup>();
    for (int i = 0; i < kGroupMembers; ++i) {
      Object& member = scene.CreateObject("Fighter");
      member.GetTransform().SetPosition({0.f, 0.f, static_cast<float>(i) * 2.f});
      member.AddComponent<Walker>().speed = 1.f + static_cast<float>(i) * 0.1f;
      group.AddMember(member.GetTransform(), 1.f, 0.5f);
    }
    Object& runner = scene.CreateObject("Runner");
    runner.AddComponent<Walker>();
    for (int i = 0; i < kCameraCount; ++i) {
      auto& shot = scene.CreateObject("Shot").AddComponent<VirtualCamera>();
      shot.priority = i;
      shot.damping = 0.3f;
      shot.followOffset = {7.f + static_cast<float>(i), 3.f, 0.f};
      shot.aimOffset = {0.f, 1.f, 0.f};
      Transform& target = i % 2 == 0 ? runner.GetTransform() : groupObject.GetTransform();
      shot.follow = &target;
      shot.lookAt = &target;
      shots.push_back(&shot);
    }
    scene.RunFrame();
  }
};

void Report(benchmark::State& state, std::size_t allocations) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["ns_per_frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

void BM_BrainHoldingOneShot(benchmark::State& state) {
  World world;
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) world.scene.RunFrame();
  Report(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_BrainHoldingOneShot);

void BM_BrainBlendingBetweenShots(benchmark::State& state) {
  World world;
  int frame = 0;
  int top = kCameraCount - 1;
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    if (++frame % kFramesPerShot == 0) {
      // The next shot outranks every other one, so the live shot changes and a new blend starts.
      top += 1;
      world.shots[static_cast<std::size_t>(frame / kFramesPerShot % kCameraCount)]->priority = top;
    }
    world.scene.RunFrame();
  }
  Report(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_BrainBlendingBetweenShots);

}  // namespace
}  // namespace fl

// Tween, delayed-call and routine stepping cost: 10,000 live tweens (or routines) advanced once per
// iteration, with every heap allocation during the steps counted through a replaced global operator new.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/delayed_call.hpp"
#include "engine/time/routine.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/tween.hpp"

namespace fl {
namespace {

constexpr int kLiveCount = 10'000;
// Long enough that no tween or delayed call completes during a run, so every pass works through
// the same kLiveCount live items.
constexpr float kNeverEnds = 1e9f;

class Holder : public Component {
 public:
  float value = 0.f;
  // Loops without end: each resume adds one to the value and suspends again at the co_await, so a
  // routine stays live for the whole benchmark.
  Routine EveryFrame() {
    while (true) {
      co_await NextFrame();
      value += 1.f;
    }
  }
};

struct World {
  Scene scene;
  // Attach takes the scene, so this member must stay declared after it: members are initialised in
  // declaration order.
  TimeSystems& time = TimeSystems::Attach(scene);
  std::vector<Holder*> holders;

  World() {
    for (int i = 0; i < kLiveCount; ++i)
      holders.push_back(&scene.CreateObject("item").AddComponent<Holder>());
  }
};

// A step here is one item advanced once, not one whole pass: 100 iterations make 1,000,000 steps,
// so a single allocation in each pass would show as 0.0001.
void ReportPerStep(benchmark::State& state, std::size_t allocationsDuringSteps) {
  const double steps = static_cast<double>(state.iterations()) * kLiveCount;
  // The rate is steps over measured time; kInvert turns it over into the time one step takes.
  state.counters["ns_per_step"] =
      benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] = static_cast<double>(allocationsDuringSteps) / steps;
}

// kind 0: local position, 1: uniform scale, 2: a float through getter and setter, 3: a mix of all three.
void StartTweens(World& world, int kind) {
  for (int i = 0; i < kLiveCount; ++i) {
    Holder& holder = *world.holders[static_cast<std::size_t>(i)];
    // The mix goes by index: items 0, 1 and 2 get position, scale and float, then the pattern
    // repeats, giving 3,334 of the first and 3,333 of each other.
    const int use = kind == 3 ? i % 3 : kind;
    if (use == 0) {
      Tween::LocalPosition(holder.GetTransform(), {1.f, 2.f, 3.f}, kNeverEnds);
    } else if (use == 1) {
      Tween::Scale(holder.GetTransform(), 2.f, kNeverEnds).SetEase(EaseType::OutBack, 2.5f);
    } else {
      // Capturing the local reference binds the lambdas to the Holder itself, not to the loop's
      // variable, so they stay valid after this iteration for as long as the Holder lives.
      Tween::Float(
          holder, [&holder] { return holder.value; }, [&holder](float v) { holder.value = v; }, 1.f,
          kNeverEnds);
    }
  }
}

void BM_TweenStep(benchmark::State& state) {
  World world;
  StartTweens(world, static_cast<int>(state.range(0)));
  TweenRunner& tweens = world.time.Tweens();
  tweens.RunPass();  // warm up: reads every start value
  std::size_t counted = 0;
  for (auto _ : state) {
    world.scene.GetClock().Advance();
    // Only the pass is bracketed by the two readings. Advancing the clock is part of the measured
    // time, but its allocations are not counted.
    const std::size_t before = bench::AllocationCount();
    tweens.RunPass();
    counted += bench::AllocationCount() - before;
  }
  ReportPerStep(state, counted);
}
BENCHMARK(BM_TweenStep)->ArgName("kind")->DenseRange(0, 3);

void BM_DelayedCallStep(benchmark::State& state) {
  World world;
  // The callbacks are empty and never come due, so the passes measure only the cost of waiting
  // calls.
  for (Holder* holder : world.holders) DelayedCall::After(*holder, kNeverEnds, TimeKind::Real, [] {});
  TweenRunner& calls = world.time.DelayedCalls();
  std::size_t counted = 0;
  for (auto _ : state) {
    world.scene.GetClock().Advance();
    const std::size_t before = bench::AllocationCount();
    calls.RunPass();
    counted += bench::AllocationCount() - before;
  }
  ReportPerStep(state, counted);
}
BENCHMARK(BM_DelayedCallStep);

void BM_RoutineResume(benchmark::State& state) {
  World world;
  // The coroutines are created before counting starts, so the allocation of their frames stays out
  // of the result.
  for (Holder* holder : world.holders) StartRoutine(*holder, holder->EveryFrame());
  RoutineRunner& routines = world.time.Routines();
  std::size_t counted = 0;
  for (auto _ : state) {
    world.scene.GetClock().Advance();
    const std::size_t before = bench::AllocationCount();
    routines.RunFramePass();
    counted += bench::AllocationCount() - before;
  }
  ReportPerStep(state, counted);
}
BENCHMARK(BM_RoutineResume);

}  // namespace
}  // namespace fl

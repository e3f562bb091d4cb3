#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/forgeline_main.hpp"
#include "app/game_session.hpp"
#include "app/paths.hpp"
#include "engine/scene/scene.hpp"

namespace {

// A component that does a little work each frame, as most game components do.
struct Spinner : fl::Component {
  void Update() override { GetTransform().Rotate({0, 1, 0}, 1.f); }
};

void BM_EmptyFrameWithLiveObjects(benchmark::State& state) {
  fl::Scene scene;
  for (int i = 0; i < state.range(0); ++i) scene.CreateObject("object " + std::to_string(i));
  for (auto _ : state) scene.RunFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EmptyFrameWithLiveObjects)->Arg(1000);

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  fl::Scene scene;
  for (int i = 0; i < state.range(0); ++i) scene.CreateObject("spinner").AddComponent<Spinner>();
  for (auto _ : state) scene.RunFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000);

// From the command line to the end of the first frame, without a window.
void BM_StartUpToFirstHeadlessFrame(benchmark::State& state) {
  const std::string dataDir = std::filesystem::temp_directory_path() / "forgeline-bench-startup";
  for (auto _ : state) {
    std::ostringstream out, err;
    const int code = fl::app::RunForgeline({"--headless", "--frames", "1", "--data-dir", dataDir}, out, err);
    if (code != 0) state.SkipWithError(err.str().c_str());
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartUpToFirstHeadlessFrame)->Unit(benchmark::kMillisecond);

// One frame of the shipped gameplay scene as a headless run plays it (no draw list), from a fresh save.
void BM_HeadlessGameplayFrame(benchmark::State& state) {
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "forgeline-bench-frame";
  std::filesystem::remove_all(dataDir);
  {
    fl::app::GameSession session(fl::app::ResolveContentDir(std::nullopt), dataDir, std::nullopt);
    if (!session.RunUntilGameplay(600)) {
      state.SkipWithError("the gameplay scene never became active");
      return;
    }
    for (auto _ : state) session.GetScene().RunFrame();
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_HeadlessGameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/game_content.hpp"
#include "app/paths.hpp"
#include "app/world_scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/draw_list_builder.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/image_description.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/scene.hpp"

namespace {

// The shipped content the gameplay world builds its figures from, loaded once.
fl::assets::ContentDatabase& Content() {
  static const auto content = fl::app::LoadGameContent(fl::app::ResolveContentDir(std::nullopt));
  return *content;
}

// The CPU side alone: one frame's draw list for the gameplay scene at phone size.
void BM_BuildGameplayDrawList(benchmark::State& state) {
  fl::Scene scene;
  fl::physics::PhysicsWorld::Attach(scene);
  scene.Systems().Bind<fl::assets::ContentDatabase>(Content());
  scene.Load(fl::app::WorldScene());
  scene.RunFrame();
  fl::DrawList list;
  for (auto _ : state) {
    fl::BuildDrawList(scene, 540, 960, list);
    benchmark::DoNotOptimize(list.stats.draws);
  }
  state.counters["draws"] = list.stats.draws;
  state.counters["triangles"] = static_cast<double>(list.stats.triangles);
}
BENCHMARK(BM_BuildGameplayDrawList)->Unit(benchmark::kMicrosecond);

// Every shipped sprite's picture drawn from its description, as the first use of each does.
void BM_DrawShippedSpriteImages(benchmark::State& state) {
  std::vector<nlohmann::json> descriptions;
  const std::filesystem::path sprites = fl::app::ResolveContentDir(std::nullopt) / "sprites";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sprites)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    descriptions.push_back(nlohmann::json::parse(in).at("image"));
  }
  std::size_t pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (const nlohmann::json& description : descriptions)
      pixels += fl::BuildImage(description).Pixels().size() / 4;
    benchmark::DoNotOptimize(pixels);
  }
  state.counters["sprites"] = static_cast<double>(descriptions.size());
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_DrawShippedSpriteImages)->Unit(benchmark::kMillisecond);

// The most memory the process has held so far, in bytes.
double PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// Whole pictures of the gameplay scene through the offscreen driver (software GL here) at the size given: a
// frame of simulation, the draw list, the GL draw and the buffer swap, with at most two frames in flight as
// in the game. Reported as frames per second, with the peak memory of the process; a smaller size shows how
// much of the frame is filling pixels.
void BM_GameplayFramesOffscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  fl::platform::WindowSettings settings;
  settings.width = static_cast<int>(state.range(0));
  settings.height = static_cast<int>(state.range(1));
  settings.vsync = false;
  settings.resizable = false;
  std::unique_ptr<fl::platform::Window> window;
  try {
    window = std::make_unique<fl::platform::Window>(settings);
  } catch (const fl::platform::PlatformError& error) {
    state.SkipWithError(error.what());
    return;
  }
  {
    fl::Scene scene;
    fl::physics::PhysicsWorld::Attach(scene);
    scene.Systems().Bind<fl::assets::ContentDatabase>(Content());
    scene.Load(fl::app::WorldScene());
    fl::GlRenderer renderer([&](const char* name) { return window->GetProcAddress(name); }, window->IsGles());
    fl::RenderSystem rendering(scene, renderer);
    for (auto _ : state) {
      scene.RunFrame();
      rendering.Render(window->PixelWidth(), window->PixelHeight());
      window->Present();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = rendering.LastDrawList().stats.draws;
    state.counters["peakRSS"] =
        benchmark::Counter(PeakResidentBytes(), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.SetLabel(window->ContextDescription());
  }
}
BENCHMARK(BM_GameplayFramesOffscreen)
    ->Args({540, 960})
    ->Args({270, 480})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/input/input_system.hpp"
#include "engine/platform/window.hpp"
#include "engine/scene/scene.hpp"

namespace fl::platform {

// Drives the scene's frames. The simulation always advances in whole frames of the clock's fixed step; the
// windowed loop only decides how many frames to run per display refresh.
class MainLoop {
 public:
  // At most this many frames run to catch up on one refresh; a longer stall slows the game down instead of
  // making it jump.
  static constexpr int kMaxFramesPerRefresh = 4;

  explicit MainLoop(Scene& scene) : scene_(scene) {}

  // Window input goes here (nothing is read when unset).
  void SetInput(InputSystem* input) { input_ = input; }
  // Checked after every frame; the run ends when it returns true.
  void SetStopCondition(std::function<bool()> stop) { stop_ = std::move(stop); }

  // Runs `frames` frames back to back, then tells the scene the app quits.
  void RunHeadless(std::int64_t frames);

  // Runs until the window closes, RequestQuit is called, or `maxFrames` frames have run. `draw` paints one
  // picture after the frames of each refresh. Returns the number of frames run.
  std::int64_t RunWindowed(Window& window, std::optional<std::int64_t> maxFrames,
                           const std::function<void()>& draw);

  void RequestQuit() { quitRequested_ = true; }

 private:
  // Keeps pictures at most Application::TargetFrameRate() per second.
  void WaitForTargetFrameRate();
  bool ShouldStop() const { return quitRequested_ || (stop_ && stop_()); }

  Scene& scene_;
  InputSystem* input_ = nullptr;
  std::function<bool()> stop_;
  bool quitRequested_ = false;
  std::uint64_t lastPresent_ = 0;
};

}  // namespace fl::platform

#include "engine/platform/main_loop.hpp"

#include <algorithm>

#include <SDL.h>

#include "engine/core/application.hpp"

namespace fl::platform {

void MainLoop::RunHeadless(std::int64_t frames) {
  for (std::int64_t i = 0; i < frames && !ShouldStop(); ++i) scene_.RunFrame();
  scene_.NotifyApplicationQuit();
}

void MainLoop::WaitForTargetFrameRate() {
  const int target = Application::TargetFrameRate();
  const Uint64 now = SDL_GetPerformanceCounter();
  if (target > 0 && lastPresent_ != 0) {
    const double minimumGap = 1.0 / target;
    const double gap =
        static_cast<double>(now - lastPresent_) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (gap < minimumGap) SDL_Delay(static_cast<Uint32>((minimumGap - gap) * 1000.0));
  }
  lastPresent_ = SDL_GetPerformanceCounter();
}

std::int64_t MainLoop::RunWindowed(Window& window, std::optional<std::int64_t> maxFrames,
                                   const std::function<void()>& draw) {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 startTicks = SDL_GetPerformanceCounter();
  std::int64_t framesRun = 0;
  // Frames the wall clock says are due; reduced when a stall is given up on.
  std::int64_t droppedFrames = 0;
  bool paused = false;

  while (!ShouldStop() && (!maxFrames || framesRun < *maxFrames)) {
    const WindowEvents events = window.PollEvents();
    if (events.quitRequested) break;
    if (input_) {
      // A replay keeps the recorded screen size, so positions mean the same as when recorded.
      if (!input_->Replaying()) input_->State().SetScreenSize(window.PixelWidth(), window.PixelHeight());
      for (const InputEvent& event : events.input) input_->Queue(event);
    }
    if (events.focusChanged) scene_.NotifyApplicationFocus(events.focused);
    if (events.pausedChanged) {
      paused = events.paused;
      scene_.NotifyApplicationPause(paused);
    }

    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - startTicks) / ticksPerSecond;
    const auto dueFrames = static_cast<std::int64_t>(elapsed / Clock::kFrameStep) - droppedFrames;
    std::int64_t behind = dueFrames - framesRun;
    if (paused) {
      // Time in the background does not count: resume where we left off.
      droppedFrames += std::max<std::int64_t>(behind, 0);
      SDL_Delay(16);
      continue;
    }
    if (behind > kMaxFramesPerRefresh) {
      droppedFrames += behind - kMaxFramesPerRefresh;
      behind = kMaxFramesPerRefresh;
    }
    if (behind <= 0) {
      // The display is faster than the game: wait for the next frame to fall due.
      const double nextFrameAt = static_cast<double>(framesRun + droppedFrames + 1) * Clock::kFrameStep;
      const double wait = nextFrameAt - elapsed;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
      continue;
    }
    for (std::int64_t i = 0; i < behind && (!maxFrames || framesRun < *maxFrames) && !ShouldStop(); ++i) {
      scene_.RunFrame();
      ++framesRun;
    }
    draw();
    window.Present();
    WaitForTargetFrameRate();
  }
  scene_.NotifyApplicationQuit();
  return framesRun;
}

}  // namespace fl::platform

#pragma once

#include <cstdint>

namespace fl {

// The simulation clock. One frame is exactly `kFrameStep` of unscaled time and `kFrameStep * timeScale` of
// game time, whatever the display does, so a run with the same seeds and input per frame is the same run.
// "Real" time here is unscaled simulated time: it ignores the time scale but still advances per frame.
class Clock {
 public:
  static constexpr double kFrameStep = 1.0 / 60.0;

  // Game time in seconds since start: the sum of every frame's scaled step.
  double Time() const { return time_; }
  // Unscaled time in seconds since start.
  double RealTime() const { return realTime_; }
  // This frame's scaled step.
  float DeltaTime() const { return deltaTime_; }
  // This frame's unscaled step.
  float RealDeltaTime() const { return realDeltaTime_; }
  // The physics step: equal to the frame's scaled step, as physics runs once per frame.
  float FixedDeltaTime() const { return deltaTime_; }
  // Frames started so far; the first frame is frame 1.
  std::int64_t FrameCount() const { return frameCount_; }

  float TimeScale() const { return timeScale_; }
  // Takes effect from the next frame on; 0 pauses game time while real time goes on. Negative values clamp to
  // 0.
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }

  // Starts the next frame.
  void Advance() {
    ++frameCount_;
    realDeltaTime_ = static_cast<float>(kFrameStep);
    deltaTime_ = static_cast<float>(kFrameStep * timeScale_);
    // Accumulate from the frame count so long runs do not drift from rounding.
    realTime_ = static_cast<double>(frameCount_) * kFrameStep;
    time_ += kFrameStep * timeScale_;
  }

 private:
  double time_ = 0.0;
  double realTime_ = 0.0;
  float deltaTime_ = 0.f;
  float realDeltaTime_ = 0.f;
  float timeScale_ = 1.f;
  std::int64_t frameCount_ = 0;
};

}  // namespace fl

#pragma once

namespace fl {

// Process-wide settings the game asks of the platform.
class Application {
 public:
  // Pictures per second the window shows at most; 0 or less: as fast as the display refreshes. The simulation
  // itself always runs 60 frames per second of game.
  static int TargetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

 private:
  static inline int targetFrameRate_ = 0;
};

}  // namespace fl

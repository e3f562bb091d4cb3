#pragma once

#include <memory>

#include "engine/time/routine.hpp"
#include "engine/time/routine_runner.hpp"
#include "engine/time/tween_runner.hpp"
#include "engine/time/wall_clock.hpp"

namespace fl {

class Component;
class Scene;

// The routines, delayed calls and tweens of one scene, and its wall clock. They advance in the scene's
// AfterUpdate phase (routines, then delayed calls, then tweens) and routines waiting for the end of the frame
// resume in its EndOfFrame phase. They live in the scene's Systems() container, so they outlast scene loads.
class TimeSystems {
 public:
  // Creates them for `scene`, registers their frame hooks, and binds them and the wall clock (type WallClock)
  // in scene.Systems(). Call once per scene, before other systems that should run after them.
  static TimeSystems& Attach(Scene& scene,
                             std::unique_ptr<WallClock> wallClock = std::make_unique<SystemWallClock>());
  // Throws di::BindingError when Attach has not been called for the scene.
  static TimeSystems& Of(Scene& scene);

  TimeSystems(const TimeSystems&) = delete;
  TimeSystems& operator=(const TimeSystems&) = delete;

  RoutineRunner& Routines() { return routines_; }
  TweenRunner& DelayedCalls() { return delayedCalls_; }
  TweenRunner& Tweens() { return tweens_; }
  WallClock& Wall() { return wallClock_; }

 private:
  TimeSystems(Scene& scene, WallClock& wallClock);
  void RunAfterUpdate();

  RoutineRunner routines_;
  TweenRunner delayedCalls_;
  TweenRunner tweens_;
  WallClock& wallClock_;
};

// Starts a routine owned by `owner` (see RoutineRunner::Start).
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopAllRoutines(Component& owner);

}  // namespace fl

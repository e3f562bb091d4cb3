#include "engine/time/time_systems.hpp"

#include <exception>

#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

TimeSystems& TimeSystems::Attach(Scene& scene, std::unique_ptr<WallClock> wallClock) {
  WallClock& wall = scene.Systems().BindOwned<WallClock>(std::move(wallClock));
  TimeSystems& systems =
      scene.Systems().BindOwned(std::unique_ptr<TimeSystems>(new TimeSystems(scene, wall)));
  // The hooks never outlive the systems: both belong to the scene, and hooks only run inside RunFrame.
  scene.AddFrameHook(FramePhase::AfterUpdate, [&systems] { systems.RunAfterUpdate(); });
  scene.AddFrameHook(FramePhase::EndOfFrame, [&systems] { systems.routines_.RunEndOfFramePass(); });
  return systems;
}

TimeSystems& TimeSystems::Of(Scene& scene) {
  return scene.Systems().Resolve<TimeSystems>();
}

TimeSystems::TimeSystems(Scene& scene, WallClock& wallClock)
    : routines_(scene.GetClock()),
      delayedCalls_(scene.GetClock()),
      tweens_(scene.GetClock()),
      wallClock_(wallClock) {}

void TimeSystems::RunAfterUpdate() {
  // A failure in one pass must not hold the others back a frame; the first one is rethrown afterwards.
  std::exception_ptr firstError;
  const auto run = [&firstError](auto&& pass) {
    try {
      pass();
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  };
  run([this] { routines_.RunFramePass(); });
  run([this] { delayedCalls_.RunPass(); });
  run([this] { tweens_.RunPass(); });
  if (firstError) std::rethrow_exception(firstError);
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
  return TimeSystems::Of(owner.GetScene()).Routines().Start(owner, std::move(routine));
}

void StopAllRoutines(Component& owner) {
  TimeSystems::Of(owner.GetScene()).Routines().StopAll(owner);
}

}  // namespace fl

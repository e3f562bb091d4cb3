/*
 * Builds a delayed call as a tween of kind Delay whose duration is the wait and whose completion
 * callback is the call, then hands it to the scene's delayed-call runner.
 */
#include "engine/time/delayed_call.hpp"

#include <utility>

#include "engine/scene/component.hpp"
#include "engine/time/time_systems.hpp"

namespace fl {

TweenHandle DelayedCall::After(Component& owner, float seconds, TimeKind timeKind,
                               std::function<void()> call) {
  TweenSettings tween;
  tween.kind = TweenKind::Delay;
  tween.target = owner.LifetimeToken();
  tween.duration = seconds;
  tween.timeKind = timeKind;
  tween.onComplete = std::move(call);
  return TimeSystems::Of(owner.GetScene()).DelayedCalls().Add(std::move(tween));
}

}  // namespace fl

#include "engine/time/delayed_call.hpp"

#include <utility>

#include "engine/scene/component.hpp"
#include "engine/time/time_systems.hpp"

namespace fl {

TweenHandle DelayedCall::After(Component& owner, float seconds, TimeKind timeKind,
                               std::function<void()> call) {
  TweenSpec spec;
  spec.kind = TweenKind::Delay;
  spec.target = owner.LifetimeToken();
  spec.duration = seconds;
  spec.timeKind = timeKind;
  spec.onComplete = std::move(call);
  return TimeSystems::Of(owner.GetScene()).DelayedCalls().Add(std::move(spec));
}

}  // namespace fl

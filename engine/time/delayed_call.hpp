#pragma once

#include <functional>

#include "engine/time/time_kind.hpp"
#include "engine/time/tween_runner.hpp"

namespace fl {

class Component;

// Calls to make later, advanced in the scene's delayed-call pass (after routines, before tweens). They share
// the tween handle: Kill() cancels a call that has not run, Complete() runs it now.
class DelayedCall {
 public:
  // Calls `call` once `seconds` have passed on the given clock (at the earliest in the next delayed-call
  // pass). Never runs once `owner` has been destroyed.
  static TweenHandle After(Component& owner, float seconds, TimeKind timeKind, std::function<void()> call);
};

}  // namespace fl

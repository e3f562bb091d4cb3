/*
 * Passes the animator's enter and exit calls for one state on to listeners and remembers whether
 * that state is active.
 */
#include "game/characters/state_events.hpp"

namespace fl {

StateEvents::StateEvents(const StateEvents& other)
    : StateMachineBehaviour(other), stateTag_(other.stateTag_), inState_(other.inState_) {}

void StateEvents::OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) {
  // Set before the event fires, so a listener that asks InState already gets the new answer; the
  // exit does the same.
  inState_ = true;
  onStateEnterEvent.Invoke(state);
}

void StateEvents::OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) {
  inState_ = false;
  onStateExitEvent.Invoke(state);
}

}  // namespace fl

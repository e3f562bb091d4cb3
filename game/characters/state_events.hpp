#pragma once

#include <string>

#include "engine/anim/state_behaviour.hpp"
#include "engine/core/event.hpp"

namespace fl {

// Reports entering and leaving the state it is placed on (attack states), so the character controller can
// open and close its attack by the state's tag without polling the animator.
class StateEvents : public StateMachineBehaviour {
 public:
  StateEvents() = default;
  // A copy for another animator keeps the settings; its events start without listeners.
  StateEvents(const StateEvents& other);
  StateEvents& operator=(const StateEvents&) = delete;

  const std::string& StateTag() const { return stateTag_; }
  void SetStateTag(std::string tag) { stateTag_ = std::move(tag); }
  // Between the state's enter and its exit.
  bool InState() const { return inState_; }

  Event<const AnimatorStateInfo&> onStateEnterEvent;
  Event<const AnimatorStateInfo&> onStateExitEvent;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;

 private:
  std::string stateTag_;
  bool inState_ = false;
};

}  // namespace fl

// The layers' state machines: requests, time, transitions, cross-fades and state behaviours (the order of a
// step is described with Animator).
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/anim/clip_sampling.hpp"
#include "engine/core/math.hpp"

namespace fl {

namespace {

// A state without clips still has a length, so its time and exit times run.
constexpr float kEmptyStateLength = 1.f;

}  // namespace

// Runs one layer through a step. A state started by a request still gets this step's time, while
// one started by a transition waits until the next step, since time has already been advanced.
// Both get their first OnStateUpdate in the step they are entered, unless a callback changes more.
void Animator::StepLayer(int layer, float dt) {
  ApplyRequest(layer);
  Advance(layer, dt);
  EvaluateTransitions(layer);
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  if (!run.sourceFrozen) UpdateBehaviours(layer, run.source);
  UpdateBehaviours(layer, run.destination);
}

void Animator::ApplyRequest(int layer) {
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  // The owed OnStateEnter is delivered even if a request replaces the state right below, so each
  // exit has had its enter.
  if (run.awaitingEnter) {
    run.awaitingEnter = false;
    Enter(layer, run.source);
  }
  const PendingRequest request = run.request;
  // Cleared before the exit and enter callbacks run; a request stored by one of them therefore
  // survives until the next step.
  run.request = {};
  switch (request.kind) {
    case PendingRequest::Kind::None:
      return;
    case PendingRequest::Kind::Play:
      // A frozen source had its exit when it was frozen, so it must not get a second one.
      if (!run.sourceFrozen) Exit(layer, run.source);
      Exit(layer, run.destination);
      run.source = {request.state, request.normalizedTime, request.normalizedTime};
      run.destination = {};
      run.sourceFrozen = false;
      run.interruptible = false;
      run.orderPosition = -1;
      Enter(layer, run.source);
      return;
    case PendingRequest::Kind::CrossFade: {
      // A fade already running is captured as a still pose, and the new fade starts from that,
      // which avoids a jump.
      if (run.destination.Playing()) FreezeSource(layer);
      run.interruptible = false;
      run.orderState = -1;
      // A position of -1 marks a fade that no transition started; EvaluateTransitions lets nothing
      // interrupt it.
      run.orderPosition = -1;
      const float length = StateLength(layer, request.state);
      // The request's time is divided by the state's length here, unlike for Play: 0.5 on a state
      // of 2 s starts at 0.25.
      StartFade(layer, request.state, request.normalizedTime / length, request.seconds);
      return;
    }
  }
}

void Animator::Advance(int layer, float dt) {
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
  const auto advance = [&](PlayingState& playing) {
    // The previous time is kept so that events and exit times can be found by what the step
    // crossed.
    playing.previousNormalizedTime = playing.normalizedTime;
    const float speed = states[static_cast<std::size_t>(playing.state)].speed;
    // Normalized time counts loops and is not wrapped: 2.25 is a quarter into the third. With dt
    // 0.1, speed 2 and a length of 0.5 s it grows by 0.4. In a blend tree the length follows the
    // blend parameter, so the pace can change from step to step.
    playing.normalizedTime += dt * speed / StateLength(layer, playing.state);
  };
  if (run.source.Playing() && !run.sourceFrozen) advance(run.source);
  if (!run.destination.Playing()) return;
  advance(run.destination);
  run.fadeElapsed += dt;
  // Ending the fade before transitions are evaluated lets the new source state take one of its own
  // in the same step.
  if (run.fadeElapsed >= run.fadeDuration) EndFade(layer);
}

// Treats the any-state transitions and the state's own as one numbered list and fires the first
// that qualifies, at most one per step. During an interruptible fade the search starts behind the
// transition that is running: with two any-state transitions and the state's first own one running
// at position 2, it begins at 3.
void Animator::EvaluateTransitions(int layer) {
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  const bool fading = run.destination.Playing();
  if (fading && (!run.interruptible || run.orderPosition < 0)) return;
  if (!run.source.Playing()) return;
  const AnimatorLayer& definition = controller_->layers[static_cast<std::size_t>(layer)];
  // During a fade the list still belongs to the state whose transition started it, even if the
  // source has since been frozen and replaced.
  const int orderState = fading ? run.orderState : run.source.state;
  const int heading = fading ? run.destination.state : run.source.state;
  const auto& anyState = definition.anyStateTransitions;
  const auto& own = definition.states[static_cast<std::size_t>(orderState)].transitions;
  const int anyCount = static_cast<int>(anyState.size());
  const int count = anyCount + static_cast<int>(own.size());
  for (int position = fading ? run.orderPosition + 1 : 0; position < count; ++position) {
    const bool fromAnyState = position < anyCount;
    const AnimatorTransition& transition = fromAnyState ? anyState[static_cast<std::size_t>(position)]
                                                        : own[static_cast<std::size_t>(position - anyCount)];
    // Without this, an any-state transition whose condition stays true would restart its
    // destination again and again.
    if (fromAnyState && transition.destination == heading && !transition.canTransitionToSelf) continue;
    if (!ConditionsHold(transition) || !ExitTimeReached(transition, layer, orderState)) continue;
    Fire(layer, transition, orderState, position);
    // Firing changes the parameters and the layer's run, so what was read above no longer applies.
    return;
  }
}

// True when every condition holds, and so also for an empty list, which leaves the decision to the
// exit time alone.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const TransitionCondition& condition : transition.conditions) {
    const auto index = static_cast<std::size_t>(condition.parameter);
    // An index outside the parameters keeps the transition from firing, which is why Fire can use
    // the indices unchecked.
    if (index >= parameters_.size()) return false;
    const Parameter& value = parameters_[index];
    const bool isInt = controller_->parameters[index].type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(value.integer) : value.number;
    bool holds = false;
    switch (condition.mode) {
      case ConditionMode::If:
        holds = value.flag;
        break;
      case ConditionMode::IfNot:
        holds = !value.flag;
        break;
      case ConditionMode::Greater:
        holds = number > condition.threshold;
        break;
      case ConditionMode::Less:
        holds = number < condition.threshold;
        break;
      case ConditionMode::Equals:
        // Ints are compared with the rounded threshold, so a threshold of 2.6 matches 3; floats
        // must match exactly.
        holds = isInt ? value.integer == static_cast<int>(std::lround(condition.threshold))
                      : number == condition.threshold;
        break;
      case ConditionMode::NotEqual:
        holds = isInt ? value.integer != static_cast<int>(std::lround(condition.threshold))
                      : number != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Tells whether the exit time allows the transition in this step; one without an exit time is
// allowed at any moment.
bool Animator::ExitTimeReached(const AnimatorTransition& transition, int layer, int orderState) const {
  if (!transition.hasExitTime) return true;
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  // Exit time is measured on the state whose transitions these are, while it still plays.
  if (run.sourceFrozen || run.source.state != orderState) return false;
  const float exit = transition.exitTime;
  const float now = run.source.normalizedTime;
  // An exit time above 1 on a looping state is a single point: 2.5 means after two and a half
  // loops.
  if (StateLoops(layer, orderState) && exit <= 1.f) {
    // Once per loop: the step crossed exit + k for some whole k.
    const float before = run.source.previousNormalizedTime;
    // With exit 0.75, a step from 1.7 to 1.8 goes from floor(0.95) = 0 to floor(1.05) = 1 and
    // counts. If the conditions fail in that step, the next chance comes one loop later.
    return std::floor(now - exit) > std::floor(before - exit);
  }
  // Stays true once passed, so conditions that come to hold later can still fire the transition.
  return now >= exit;
}

// Starts the fade of a transition whose conditions were found to hold, after switching off the
// triggers it used.
void Animator::Fire(int layer, const AnimatorTransition& transition, int orderState, int orderPosition) {
  for (const TransitionCondition& condition : transition.conditions) {
    const auto index = static_cast<std::size_t>(condition.parameter);
    if (controller_->parameters[index].type == AnimatorParameterType::Trigger)
      parameters_[index].flag = false;
  }
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  // Measured before FreezeSource moves the states around. When a fade is interrupted, the state
  // being left is its destination: a duration of 0.25 on a state of 2 s gives 0.5 s.
  const float sourceLength =
      StateLength(layer, run.destination.Playing() ? run.destination.state : run.source.state);
  const float seconds = transition.fixedDuration ? transition.duration : transition.duration * sourceLength;
  if (run.destination.Playing()) FreezeSource(layer);
  // Set before StartFade, because a fade of zero length ends inside it and EndFade resets these
  // fields; set afterwards, they would describe a fade that is already over.
  run.interruptible = transition.interruptible;
  run.orderState = orderState;
  run.orderPosition = orderPosition;
  StartFade(layer, transition.destination, transition.offset, seconds);
}

void Animator::StartFade(int layer, int state, float normalizedTime, float seconds) {
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  // Both times begin at the start point, so nothing before it counts as crossed.
  run.destination = {state, normalizedTime, normalizedTime};
  run.fadeElapsed = 0.f;
  run.fadeDuration = seconds;
  Enter(layer, run.destination);
  // An instant change takes the same path as a fade, so the new state is entered before the old
  // one exits; Play does it the other way round.
  if (seconds <= 0.f) EndFade(layer);
}

// Makes the destination the new source. It was entered when the fade started, so it gets no second
// OnStateEnter here. The destination must be playing.
void Animator::EndFade(int layer) {
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  if (!run.sourceFrozen) Exit(layer, run.source);
  run.source = run.destination;
  run.destination = {};
  run.sourceFrozen = false;
  run.interruptible = false;
  run.orderPosition = -1;
}

// Turns a running fade into a still pose so that a new fade can start from it. The caller must
// call StartFade next, since the layer is left without a destination.
void Animator::FreezeSource(int layer) {
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  // Sampled first, while both states and the fade weight are still in place.
  SampleLayer(layer, run.frozenPose);
  if (!run.sourceFrozen) Exit(layer, run.source);
  Exit(layer, run.destination);
  // The old destination stays on record as the source, but with `sourceFrozen` set it is neither
  // advanced, sampled nor updated.
  run.source = run.destination;
  run.destination = {};
  run.sourceFrozen = true;
}

void Animator::Enter(int layer, const PlayingState& playing) {
  if (!playing.Playing()) return;
  const StatePlan& plan = plans_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(playing.state)];
  // Taken once before the callbacks, so all behaviours of the state see the same values even if
  // one changes a parameter.
  const AnimatorStateInfo info = Info(layer, playing);
  for (int i = 0; i < plan.behaviourCount; ++i) {
    behaviours_[static_cast<std::size_t>(plan.firstBehaviour + i)]->OnStateEnter(*this, info, layer);
  }
}

// Callers skip this for a frozen source to keep enters and exits paired.
void Animator::Exit(int layer, const PlayingState& playing) {
  if (!playing.Playing()) return;
  const StatePlan& plan = plans_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(playing.state)];
  const AnimatorStateInfo info = Info(layer, playing);
  for (int i = 0; i < plan.behaviourCount; ++i) {
    behaviours_[static_cast<std::size_t>(plan.firstBehaviour + i)]->OnStateExit(*this, info, layer);
  }
}

void Animator::UpdateBehaviours(int layer, const PlayingState& playing) {
  if (!playing.Playing()) return;
  const StatePlan& plan = plans_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(playing.state)];
  // Leaves early because this runs every step and the info costs a length calculation.
  if (plan.behaviourCount == 0) return;
  const AnimatorStateInfo info = Info(layer, playing);
  for (int i = 0; i < plan.behaviourCount; ++i) {
    behaviours_[static_cast<std::size_t>(plan.firstBehaviour + i)]->OnStateUpdate(*this, info, layer);
  }
}

AnimatorStateInfo Animator::Info(int layer, const PlayingState& playing) const {
  const AnimatorState& state =
      controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(playing.state)];
  AnimatorStateInfo info;
  info.fullPathHash = state.fullPathHash;
  info.shortNameHash = state.nameHash;
  info.tagHash = state.tagHash;
  info.normalizedTime = playing.normalizedTime;
  info.length = StateLength(layer, playing.state);
  info.speed = state.speed;
  info.loop = StateLoops(layer, playing.state);
  return info;
}

// Finds which clips a state plays now: none, one at weight 1, or two neighbours in a blend tree
// whose weights add up to 1. Only the first entries, as many as the returned count, are filled in.
int Animator::Motions(int layer, int state, Motion (&out)[2]) const {
  const StatePlan& plan = plans_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)];
  if (plan.motionCount == 0) return 0;
  const auto binding = [&](int motion) {
    return motions_[static_cast<std::size_t>(plan.firstMotion + motion)];
  };
  const AnimatorState& definition =
      controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  if (!definition.blendTree) {
    out[0] = {binding(0), 1.f};
    return 1;
  }
  const BlendTree& tree = *definition.blendTree;
  const auto parameter = static_cast<std::size_t>(tree.parameter);
  // A parameter index out of range counts as a value of 0.
  const float value = parameter < parameters_.size() ? parameters_[parameter].number : 0.f;
  const auto& motions = tree.motions;
  const int last = plan.motionCount - 1;
  if (value <= motions.front().threshold) {
    out[0] = {binding(0), 1.f};
    return 1;
  }
  if (value >= motions[static_cast<std::size_t>(last)].threshold) {
    out[0] = {binding(last), 1.f};
    return 1;
  }
  // Here the value lies strictly between the first and last thresholds, so the search stops at the
  // last one at the latest.
  int upper = 1;
  while (motions[static_cast<std::size_t>(upper)].threshold < value) ++upper;
  const float low = motions[static_cast<std::size_t>(upper - 1)].threshold;
  const float high = motions[static_cast<std::size_t>(upper)].threshold;
  // Since low < value <= high, the span cannot be zero. With thresholds 0, 2 and 6 and a value of
  // 3, the neighbours are 2 and 6 and t is 0.25, giving weights of 0.75 and 0.25.
  const float t = math::InverseLerp(low, high, value);
  out[0] = {binding(upper - 1), 1.f - t};
  out[1] = {binding(upper), t};
  return 2;
}

// The mean clip length by blend weight: 1 s at 0.75 and 2 s at 0.25 make 1.25 s. The result is
// above zero, which Advance and ApplyRequest rely on when they divide by it.
float Animator::StateLength(int layer, int state) const {
  Motion motions[2];
  const int count = Motions(layer, state, motions);
  float length = 0.f;
  for (int i = 0; i < count; ++i) {
    const AnimationClip* clip = clips_[static_cast<std::size_t>(motions[i].binding)].clip;
    if (clip) length += motions[i].weight * clip->length;
  }
  return length > 0.f ? length : kEmptyStateLength;
}

bool Animator::StateLoops(int layer, int state) const {
  const StatePlan& plan = plans_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)];
  if (plan.motionCount == 0) return false;
  // The first motion's clip decides for the whole blend tree.
  const AnimationClip* clip =
      clips_[static_cast<std::size_t>(motions_[static_cast<std::size_t>(plan.firstMotion)])].clip;
  return clip && clip->loop;
}

float Animator::DestinationWeight(const LayerRun& run) const {
  if (!run.destination.Playing()) return 0.f;
  // A fade without duration counts as complete, which also avoids dividing by zero.
  return run.fadeDuration > 0.f ? math::Clamp01(run.fadeElapsed / run.fadeDuration) : 1.f;
}

}  // namespace fl

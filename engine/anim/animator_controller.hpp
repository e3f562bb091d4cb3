#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/human_bone.hpp"

namespace fl {

class StateMachineBehaviour;

// The hash by which parameters, states and tags are also looked up (32-bit FNV-1a of the text).
int AnimatorHash(std::string_view text);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// "float", "int", "bool" or "trigger", as content names the types.
std::string_view ParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;  // bools and triggers
};

// If / IfNot test bools and triggers (a trigger condition is If); Greater, Less, Equals and NotEqual test
// ints against `threshold`; Greater and Less test floats.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.f;
};

// A transition out of a state (or out of any state). It fires when all its conditions hold and, with an exit
// time, when the source state's normalized time reaches `exitTime` (each loop of a looping state). Triggers
// among its conditions are consumed when it fires. While it runs the source and destination cross-fade over
// `duration` (seconds with `fixedDuration`, else a fraction of the source state's length).
struct AnimatorTransition {
  int destination = 0;  // state index in the layer
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
  float duration = 0.1f;
  bool fixedDuration = true;
  float offset = 0.f;  // normalized start time of the destination
  // While this transition runs, a transition later in the evaluation order (any-state transitions first, then
  // the source state's own, each in listed order) whose conditions hold interrupts it.
  bool interruptible = false;
  bool canTransitionToSelf = false;  // any-state transitions: may restart the state that is playing
};

// A 1D blend over a float parameter: the two motions around its value blend by distance; below the first
// threshold and above the last the end motion plays alone. Sorted by threshold.
struct BlendMotion {
  const AnimationClip* clip = nullptr;
  float threshold = 0.f;
};
struct BlendTree {
  int parameter = 0;  // a float parameter
  std::vector<BlendMotion> motions;
};

// A state behaviour as the content describes it: a prototype read at load, copied for each animator.
struct StateBehaviourSlot {
  std::string typeName;
  std::shared_ptr<const StateMachineBehaviour> prototype;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  int fullPathHash = 0;  // of "<layer name>.<state name>"
  std::string tag;
  int tagHash = 0;
  float speed = 1.f;
  const AnimationClip* clip = nullptr;  // either a clip or a blend tree
  std::optional<BlendTree> blendTree;
  std::vector<AnimatorTransition> transitions;
  std::vector<StateBehaviourSlot> behaviours;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.f;
  BoneMask mask = BoneMask().set();  // the bones this layer poses; the first layer poses all
  bool ikPass = true;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
};

// The animation controller asset: parameters with defaults, layers of states and transitions. Shared,
// read-only content; each Animator keeps its own run-time state.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  // Index of the parameter with this name hash, or -1.
  int FindParameter(int hash) const;
  // Index of the state in `layer` with this name hash or full-path hash, or -1.
  int FindState(int layer, int hash) const;
};

}  // namespace fl

#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/human_bone.hpp"
#include "engine/anim/pose.hpp"
#include "engine/anim/state_behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class Skeleton;

// The four limb ends IK can pull.
enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Whether the animator advances with game time (scaled) or unscaled time.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an animation controller on its object: keeps the parameters, runs each layer's state machine and its
// state behaviours, samples and blends the clips onto the humanoid bones of the Skeleton on the same object
// (and the clips' property tracks onto objects below it), raises the clips' events by name on the components
// of its object, hands on root motion and runs the IK pass.
//
// Each frame, after Update and before LateUpdate, every enabled animator advances by the frame's time (game
// or unscaled, times `Speed()`), in this order: state machines (transitions, behaviours' enter, update and
// exit), events crossed, pose written to the bones, parameter curves, root motion, IK pass.
//
// One layer's step, by dt = frame time × Speed() (each state's time also × its own speed):
//  1. A new controller's default state enters (it plays, for the state infos, from SetController on). Then a
//     Play or CrossFadeInFixedTime asked since the last step takes effect (the states it stops exit, source
//     first, then the state it starts enters).
//  2. The playing states advance; a cross-fade whose duration has passed ends: its source exits.
//  3. At most one transition fires: with no cross-fade running, the any-state transitions, then the current
//     state's own, each in listed order; while an interruptible transition runs, only those after it in that
//     order. The triggers among the firing transition's conditions are consumed. An interruption freezes the
//     blended pose as the new source (the interrupted source and destination exit); then the destination
//     enters. A zero duration ends the cross-fade at once (the source exits).
//  4. Every playing state's behaviours update: the source's, then the destination's.
// Behaviours of a state run in listed order. Layers step in order, each completely before the next.
// A cross-fade's destination weight is the elapsed share of its duration, linear. While the source is a
// frozen pose, the current state info still names the interrupted destination, at the time it froze.
// Events are raised for every clip with weight that played over the step, once all are known. The pose
// blends each layer's source and destination, then overrides the first layer's pose with each later
// layer's masked bones by the layer's weight. A transform property track or a parameter curve sets its
// value to the weighted mean of the playing clips that have it (a track's target is looked up by path on
// first use). Root motion sums the first layer's clips by weight. The IK pass raises onAnimatorIK for each
// layer with ikPass, then turns chest and head toward the look-at, then pulls the limbs to their goals.
class Animator : public Component {
 public:
  static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // Starts every layer in its default state with the parameters at their defaults; nullptr stops animating.
  // Set from a behaviour, event or listener while the animator updates, it takes over when that update ends.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // Parameters by name or by hash. Setting or reading a parameter that does not exist, or one of another
  // type, does nothing and reads as 0 / false; a debug line names it.
  void SetTrigger(std::string_view name);
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int hash);
  void SetBool(std::string_view name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int hash) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int hash) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int hash, float value);
  // Moves the float toward `value` as a critically damped spring with `dampTime`, by `deltaTime`.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetFloat(int hash, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  float GetFloat(int hash) const;
  bool HasParameter(int hash) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // The state a running transition goes to; all-zero when none runs.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  int LayerCount() const;

  // Cross-fades from what plays now to the state over `seconds`, starting it at `fixedTimeOffset` seconds.
  // layer -1: the first layer that has the state. Unknown states do nothing (debug line). Like Play, it
  // takes effect at the layer's next step; a later request before then replaces it. During a running
  // cross-fade the blended pose freezes as the source.
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                            float fixedTimeOffset = 0.f);
  void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float fixedTimeOffset = 0.f);
  // Jumps to the state at `normalizedTime`, ending any transition, at the layer's next step.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
  void Play(int stateHash, int layer = -1, float normalizedTime = 0.f);

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Advances by `deltaSeconds` now (times Speed()), exactly as a frame does.
  void Update(float deltaSeconds);

  // Root motion: while anything listens to onAnimatorMove it receives each update's change of the root in
  // world space (position) and as a rotation to multiply by, and the animator moves nothing itself; with no
  // listener and `applyRootMotion`, the animator moves its own transform.
  bool applyRootMotion = true;
  Event<const glm::vec3&, const glm::quat&> onAnimatorMove;

  // The IK pass: raised once per layer that has one (with the layer index) after the pose is written;
  // listeners set goals and the look-at, which are then solved on the bones. Goals keep their values until
  // set again.
  Event<int> onAnimatorIK;
  void SetIKPositionWeight(IkGoal goal, float weight);
  void SetIKPosition(IkGoal goal, const glm::vec3& worldPosition);
  float GetIKPositionWeight(IkGoal goal) const;
  glm::vec3 GetIKPosition(IkGoal goal) const;
  void SetLookAtPosition(const glm::vec3& worldPosition);
  // `bodyWeight` turns the chest, `headWeight` the head, each scaled by `weight`.
  void SetLookAtWeight(float weight, float bodyWeight = 0.f, float headWeight = 1.f);

  // The transform of a humanoid bone (nullptr without a Skeleton or when the rig lacks it).
  Transform* GetBoneTransform(HumanBone bone) const;

  // This animator's own state behaviours, in the controller's order (layer, state, then listed order).
  const std::vector<std::unique_ptr<StateMachineBehaviour>>& Behaviours() const { return behaviours_; }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> found;
    for (const auto& behaviour : behaviours_) {
      if (auto* match = dynamic_cast<T*>(behaviour.get())) found.push_back(match);
    }
    return found;
  }

 protected:
  void Awake() override;

 private:
  // A state playing in a layer: its normalized time now and when the step began.
  struct PlayingState {
    int state = -1;
    float normalizedTime = 0.f;
    float previousNormalizedTime = 0.f;
    bool Playing() const { return state >= 0; }
  };
  // A Play or CrossFadeInFixedTime waiting for the layer's next step.
  struct PendingRequest {
    enum class Kind { None, Play, CrossFade } kind = Kind::None;
    int state = 0;
    float normalizedTime = 0.f;
    float seconds = 0.f;
  };
  struct LayerRun {
    PlayingState source;
    PlayingState destination;   // playing while a cross-fade runs
    bool sourceFrozen = false;  // the source is `frozenPose`, left by an interrupted cross-fade
    float fadeElapsed = 0.f;
    float fadeDuration = 0.f;
    bool interruptible = false;
    // The running transition's place in the evaluation order of `orderState`'s transitions (any-state ones
    // first); -1 for a cross-fade asked by code.
    int orderState = -1;
    int orderPosition = -1;
    PendingRequest request;
    bool awaitingEnter = false;  // the default state set by SetController, entered at the first step
    Pose frozenPose;
  };
  // What the animator keeps per state: its behaviours and its clips (as indices into clips_).
  struct StatePlan {
    int firstBehaviour = 0;
    int behaviourCount = 0;
    int firstMotion = 0;
    int motionCount = 0;
  };
  // A clip the controller plays, with its parameter curves bound to parameter indices (-1: not a float).
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    std::vector<int> curveParameters;
    std::vector<int> trackSlots;  // per property track: its index in propertySlots_, -1 for a UI property
  };
  // One transform property some clip drives on an object below the animator, mixed over the clips that
  // drive it. The target is looked up on first use and again once its object is gone.
  struct PropertySlot {
    std::string path;
    ClipProperty property = ClipProperty::LocalScale;
    Handle<Object> target;
    bool missing = false;
    float weight = 0.f;
    float sum = 0.f;
  };
  // A clip's share of this step: its weight and the playback seconds it moved over.
  struct Contribution {
    int layer = 0;
    int binding = 0;
    float weight = 0.f;
    float from = 0.f;
    float to = 0.f;
  };
  struct Parameter {
    float number = 0.f;
    int integer = 0;
    bool flag = false;     // bools and triggers
    float velocity = 0.f;  // of the damped float
  };
  struct Goal {
    float weight = 0.f;
    glm::vec3 position{0.f};
  };
  struct Motion {
    int binding = -1;
    float weight = 0.f;
  };

  void Install(std::shared_ptr<const AnimatorController> controller);
  void Step(float dt);
  void FinishUpdate();
  void BuildPlans();
  int BindClip(const AnimationClip* clip);
  // The parameter by hash if it has `type`, else nullptr after a debug line naming `name` (or the hash).
  Parameter* Find(int hash, AnimatorParameterType type, std::string_view name);
  const Parameter* Find(int hash, AnimatorParameterType type, std::string_view name) const;
  // The layer a request for the state goes to (-1: the first that has it), or -1 after a debug line.
  int ResolveLayer(int stateHash, int layer, std::string_view name) const;
  void Ask(int stateHash, int layer, std::string_view name, const PendingRequest& request);
  bool StateLoops(int layer, int state) const;
  const Pose& Rest() const;

  // State machine (animator_state_machine.cpp).
  void StepLayer(int layer, float dt);
  void ApplyRequest(int layer);
  void Advance(int layer, float dt);
  void EvaluateTransitions(int layer);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  bool ExitTimeReached(const AnimatorTransition& transition, int layer, int orderState) const;
  void Fire(int layer, const AnimatorTransition& transition, int orderState, int orderPosition);
  void StartFade(int layer, int state, float normalizedTime, float seconds);
  void EndFade(int layer);
  void FreezeSource(int layer);
  void Enter(int layer, const PlayingState& playing);
  void Exit(int layer, const PlayingState& playing);
  void UpdateBehaviours(int layer, const PlayingState& playing);
  AnimatorStateInfo Info(int layer, const PlayingState& playing) const;
  float StateLength(int layer, int state) const;
  // The state's clips with their blend weights (at most two), returned as a count.
  int Motions(int layer, int state, Motion (&out)[2]) const;
  float DestinationWeight(const LayerRun& run) const;

  // Pose and everything sampled from the clips (animator_pose.cpp).
  void CollectContributions();
  void AddContributions(int layer, const PlayingState& playing, float weight);
  void RaiseEvents();
  void SampleState(int layer, const PlayingState& playing, Pose& out, Pose& scratch) const;
  void SampleLayer(int layer, Pose& out);
  void WritePose();
  void ApplyPropertyTracks();
  void ApplyParameterCurves();
  void ApplyRootMotion();
  void RunIkPass();
  Skeleton* FindSkeleton() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
  float speed_ = 1.f;

  std::vector<Parameter> parameters_;
  std::vector<LayerRun> layers_;
  std::vector<std::vector<StatePlan>> plans_;  // by layer, then state
  std::vector<int> motions_;                   // StatePlan::firstMotion indexes here; values index clips_
  std::vector<ClipBinding> clips_;
  std::vector<Contribution> contributions_;  // this step's; capacity for every layer's four clips
  std::vector<const ClipEvent*> events_;     // this step's crossed events, raised after collecting
  std::vector<float> curveWeights_;          // by parameter, while mixing parameter curves
  std::vector<float> curveSums_;
  bool hasParameterCurves_ = false;
  std::vector<PropertySlot> propertySlots_;
  Pose pose_;         // the blended pose of every layer
  Pose layerPose_;    // a layer above the first
  Pose destination_;  // a cross-fade's destination
  Pose scratch_;      // a blend tree's second motion
  std::array<Goal, 4> goals_{};
  glm::vec3 lookAtPosition_{0.f};
  float lookAtWeight_ = 0.f;
  float lookAtBodyWeight_ = 0.f;
  float lookAtHeadWeight_ = 1.f;
  mutable Handle<Skeleton> skeleton_;
  bool updating_ = false;
  bool controllerPending_ = false;
  std::shared_ptr<const AnimatorController> pendingController_;
};

}  // namespace fl

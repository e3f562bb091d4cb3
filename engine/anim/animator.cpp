/*
 * Turns a controller into flat per-state tables, keeps the parameter values, queues requests for
 * other states and drives one update through its stages. Install fills the tables through
 * BuildPlans and BindClip, and clips, behaviours and property slots are then reached by the
 * integer indices stored there, so the tables are rebuilt together. Parameter setters and getters
 * go through Find, which checks type as well as hash. Play and CrossFadeInFixedTime only leave a
 * request in a layer for its next step. While updating_ is set a new controller waits for
 * FinishUpdate, so the tables keep their shape throughout a step.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/skeleton.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

namespace fl {

namespace {

// Every layer has at most a source and a destination, each blending at most two clips.
constexpr std::size_t kClipsPerLayer = 4;
// Crossed events are gathered before any is raised; room for a busy frame without allocating.
constexpr std::size_t kEventCapacity = 32;
// Serves as SmoothDamp's speed cap, set so high that damping time alone decides how fast the float
// moves.
constexpr float kNoSpeedLimit = 1e30f;

}  // namespace

// Installing at once in mid-update would destroy the layers and behaviours that Step is walking,
// so the controller is parked instead. A second call in the same update replaces the parked one.
// Until the swap, parameters and state requests still go to the old controller, and Install
// discards them with its tables.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (updating_) {
    pendingController_ = std::move(controller);
    // A flag of its own is needed because nullptr is a valid parked value, meaning that animation
    // stops.
    controllerPending_ = true;
    return;
  }
  Install(std::move(controller));
}

// Starts again from empty tables, so old parameter values, requests and running fades are lost,
// and old behaviours are destroyed without an exit call. Speed, IK goals and look-at settings are
// left as they were.
void Animator::Install(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  behaviours_.clear();
  parameters_.clear();
  layers_.clear();
  plans_.clear();
  motions_.clear();
  clips_.clear();
  contributions_.clear();
  hasParameterCurves_ = false;
  propertySlots_.clear();
  // With no controller the tables stay empty: LayerCount() is 0, state infos come back default and
  // parameters read as 0 or false.
  if (!controller_) return;
  const AnimatorController& definition = *controller_;
  parameters_.resize(definition.parameters.size());
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    const AnimatorParameter& parameter = definition.parameters[i];
    // All three defaults are copied whatever the parameter's type; Find later lets callers reach
    // only the field that matches it.
    parameters_[i].number = parameter.defaultFloat;
    parameters_[i].integer = parameter.defaultInt;
    parameters_[i].flag = parameter.defaultBool;
  }
  BuildPlans();
  layers_.resize(definition.layers.size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& layer = definition.layers[i];
    // A layer whose default index is out of range keeps source.state at -1, so it plays nothing
    // until a request starts a state.
    if (layer.defaultState < 0 || layer.defaultState >= static_cast<int>(layer.states.size())) continue;
    // The default state plays at once (state infos name it); its behaviours' enter runs at the first step.
    layers_[i].source.state = layer.defaultState;
    layers_[i].awaitingEnter = true;
  }
  // Three layers reserve room for 12 contributions, for example.
  contributions_.reserve(layers_.size() * kClipsPerLayer);
  events_.reserve(kEventCapacity);
  // Sized by parameter because ClipBinding::curveParameters holds parameter indices, which address
  // these sums directly.
  curveWeights_.assign(parameters_.size(), 0.f);
  curveSums_.assign(parameters_.size(), 0.f);
}

// Lays the behaviours and motions of all states end to end and gives each state a first index and
// a count. If state 0 has two behaviours and one clip, and state 1 has a blend tree of three
// motions, state 0 gets behaviours 0 to 1 and motion 0, while state 1 gets no behaviours and
// motions 1 to 3.
void Animator::BuildPlans() {
  const AnimatorController& definition = *controller_;
  plans_.resize(definition.layers.size());
  for (std::size_t l = 0; l < definition.layers.size(); ++l) {
    const AnimatorLayer& layer = definition.layers[l];
    plans_[l].resize(layer.states.size());
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      const AnimatorState& state = layer.states[s];
      StatePlan& plan = plans_[l][s];
      plan.firstBehaviour = static_cast<int>(behaviours_.size());
      for (const StateBehaviourSlot& slot : state.behaviours) {
        const StateBehaviourTypes::Type* type = StateBehaviourTypes::Game().Find(slot.typeName);
        if (!type || !slot.prototype) {
          log::Warning(
              Format("Animator on {0}: state \"{1}\" names behaviour type \"{2}\", which is not registered",
                     GetObject().Name(), state.name, slot.typeName));
          continue;
        }
        // The prototype sits in a controller that other animators may share, so each animator runs
        // its own copy and keeps its own behaviour state.
        behaviours_.push_back(type->copy(*slot.prototype));
      }
      // Counted from what was really added, since slots skipped above would make the size of
      // state.behaviours too large.
      plan.behaviourCount = static_cast<int>(behaviours_.size()) - plan.firstBehaviour;
      plan.firstMotion = static_cast<int>(motions_.size());
      // A blend tree takes precedence over a single clip; a state with neither gets a motion count
      // of 0.
      if (state.blendTree) {
        // Keeps the tree's own order, so entry k after firstMotion belongs to the tree's motion k.
        // A motion without a clip still gets an entry, which keeps the two in step.
        for (const BlendMotion& motion : state.blendTree->motions) motions_.push_back(BindClip(motion.clip));
      } else if (state.clip) {
        motions_.push_back(BindClip(state.clip));
      }
      plan.motionCount = static_cast<int>(motions_.size()) - plan.firstMotion;
    }
  }
}

// Returns the clip's index in clips_, adding a binding the first time the pointer is seen, so
// states that share a clip share its binding. A null clip gets a binding with empty lists.
int Animator::BindClip(const AnimationClip* clip) {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].clip == clip) return static_cast<int>(i);
  }
  ClipBinding binding;
  binding.clip = clip;
  if (clip) {
    for (const ParameterCurve& curve : clip->parameters) {
      const int index = controller_->FindParameter(AnimatorHash(curve.parameter));
      const bool isFloat = index >= 0 && controller_->parameters[static_cast<std::size_t>(index)].type ==
                                             AnimatorParameterType::Float;
      if (!isFloat) {
        log::Debug(
            Format("Animator on {0}: clip \"{1}\" drives \"{2}\", which is no float parameter of \"{3}\"",
                   GetObject().Name(), clip->name, curve.parameter, controller_->name));
      }
      // An unusable curve is stored as -1 rather than left out, so entry i here still matches
      // clip->parameters[i].
      binding.curveParameters.push_back(isFloat ? index : -1);
      hasParameterCurves_ = hasParameterCurves_ || isFloat;
    }
  }
  if (clip) {
    for (const PropertyTrack& track : clip->tracks) {
      if (!IsTransformProperty(track.property)) {
        // Likewise holds the place of a track that is not bound here, keeping trackSlots parallel
        // to clip->tracks.
        binding.trackSlots.push_back(-1);
        continue;
      }
      // Tracks with equal path and property share one slot even across clips, which is what lets
      // their values be mixed into one result.
      const auto same =
          std::find_if(propertySlots_.begin(), propertySlots_.end(), [&track](const PropertySlot& slot) {
            return slot.path == track.path && slot.property == track.property;
          });
      // When nothing matches, this distance equals the current size, which is the index the
      // push_back below will fill: with two slots present, a new one is recorded as 2. It must be
      // taken before the push, which can invalidate the iterator.
      binding.trackSlots.push_back(static_cast<int>(same - propertySlots_.begin()));
      if (same == propertySlots_.end())
        propertySlots_.push_back({track.path, track.property, {}, false, 0.f, 0.f});
    }
  }
  clips_.push_back(std::move(binding));
  return static_cast<int>(clips_.size()) - 1;
}

Animator::Parameter* Animator::Find(int hash, AnimatorParameterType type, std::string_view name) {
  // Casting const away is valid because this overload is only called on a non-const animator; both
  // share one lookup.
  return const_cast<Parameter*>(std::as_const(*this).Find(hash, type, name));
}

// Parameters_ runs parallel to the controller's parameter list, so the index found there serves
// here too. The pointer returned lasts only until the next Install.
const Animator::Parameter* Animator::Find(int hash, AnimatorParameterType type, std::string_view name) const {
  if (!controller_) return nullptr;
  const int index = controller_->FindParameter(hash);
  if (index >= 0 && controller_->parameters[static_cast<std::size_t>(index)].type == type) {
    return &parameters_[static_cast<std::size_t>(index)];
  }
  // The text is built only when debug logging is on, so polling a missing parameter every frame
  // does not pay for formatting.
  if (log::DebugEnabled()) {
    const std::string named = name.empty() ? Format("with hash {0}", hash) : Format("\"{0}\"", name);
    log::Debug(Format("Animator on {0}: controller \"{1}\" has no {2} parameter {3}", GetObject().Name(),
                      controller_->name, ParameterTypeName(type), named));
  }
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  // A trigger is just a flag, so setting it twice before it is consumed counts once.
  if (Parameter* parameter = Find(AnimatorHash(name), AnimatorParameterType::Trigger, name))
    parameter->flag = true;
}
void Animator::SetTrigger(int hash) {
  if (Parameter* parameter = Find(hash, AnimatorParameterType::Trigger, {})) parameter->flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* parameter = Find(AnimatorHash(name), AnimatorParameterType::Trigger, name))
    parameter->flag = false;
}
void Animator::ResetTrigger(int hash) {
  if (Parameter* parameter = Find(hash, AnimatorParameterType::Trigger, {})) parameter->flag = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* parameter = Find(AnimatorHash(name), AnimatorParameterType::Bool, name))
    parameter->flag = value;
}
void Animator::SetBool(int hash, bool value) {
  if (Parameter* parameter = Find(hash, AnimatorParameterType::Bool, {})) parameter->flag = value;
}
bool Animator::GetBool(std::string_view name) const {
  // Asking for a trigger here reads false even while it is set, because the type must be Bool.
  const Parameter* parameter = Find(AnimatorHash(name), AnimatorParameterType::Bool, name);
  return parameter && parameter->flag;
}
bool Animator::GetBool(int hash) const {
  const Parameter* parameter = Find(hash, AnimatorParameterType::Bool, {});
  return parameter && parameter->flag;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* parameter = Find(AnimatorHash(name), AnimatorParameterType::Int, name))
    parameter->integer = value;
}
void Animator::SetInteger(int hash, int value) {
  if (Parameter* parameter = Find(hash, AnimatorParameterType::Int, {})) parameter->integer = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* parameter = Find(AnimatorHash(name), AnimatorParameterType::Int, name);
  return parameter ? parameter->integer : 0;
}
int Animator::GetInteger(int hash) const {
  const Parameter* parameter = Find(hash, AnimatorParameterType::Int, {});
  return parameter ? parameter->integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* parameter = Find(AnimatorHash(name), AnimatorParameterType::Float, name)) {
    // A value set outright stops the damping spring.
    parameter->number = value;
    parameter->velocity = 0.f;
  }
}
void Animator::SetFloat(int hash, float value) {
  if (Parameter* parameter = Find(hash, AnimatorParameterType::Float, {})) {
    parameter->number = value;
    parameter->velocity = 0.f;
  }
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (Parameter* parameter = Find(AnimatorHash(name), AnimatorParameterType::Float, name)) {
    // The velocity is kept in the parameter between calls, and one call moves the value by one
    // deltaTime only, so the caller repeats it each frame until the target is reached.
    parameter->number =
        math::SmoothDamp(parameter->number, value, parameter->velocity, dampTime, kNoSpeedLimit, deltaTime);
  }
}
void Animator::SetFloat(int hash, float value, float dampTime, float deltaTime) {
  if (Parameter* parameter = Find(hash, AnimatorParameterType::Float, {})) {
    parameter->number =
        math::SmoothDamp(parameter->number, value, parameter->velocity, dampTime, kNoSpeedLimit, deltaTime);
  }
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* parameter = Find(AnimatorHash(name), AnimatorParameterType::Float, name);
  return parameter ? parameter->number : 0.f;
}
float Animator::GetFloat(int hash) const {
  const Parameter* parameter = Find(hash, AnimatorParameterType::Float, {});
  return parameter ? parameter->number : 0.f;
}

// Ignores the type and logs nothing: true does not mean that GetFloat, say, will find the
// parameter.
bool Animator::HasParameter(int hash) const {
  return controller_ && controller_->FindParameter(hash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  return run.source.Playing() ? Info(layer, run.source) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  return run.destination.Playing() ? Info(layer, run.destination) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return false;
  // A playing destination is the sole mark of a running cross-fade.
  return layers_[static_cast<std::size_t>(layer)].destination.Playing();
}

int Animator::LayerCount() const {
  return static_cast<int>(layers_.size());
}

// Any negative layer searches from layer 0 up, while a given layer is never swapped for another.
// For a state present in layers 1 and 2, asking with -1 yields 1, with 2 yields 2 and with 0
// yields -1.
int Animator::ResolveLayer(int stateHash, int layer, std::string_view name) const {
  if (!controller_) return -1;
  if (layer >= LayerCount()) {
    log::Debug(Format("Animator on {0}: no layer {1}", GetObject().Name(), layer));
    return -1;
  }
  if (layer >= 0) {
    if (controller_->FindState(layer, stateHash) >= 0) return layer;
  } else {
    for (int l = 0; l < LayerCount(); ++l) {
      if (controller_->FindState(l, stateHash) >= 0) return l;
    }
  }
  if (log::DebugEnabled()) {
    const std::string named = name.empty() ? Format("with hash {0}", stateHash) : Format("\"{0}\"", name);
    log::Debug(Format("Animator on {0}: controller \"{1}\" has no state {2}", GetObject().Name(),
                      controller_->name, named));
  }
  return -1;
}

// Overwrites the layer's whole pending request, so the latest one wins; an unknown state returns
// first and leaves an earlier request in place. The state index is filled in here because it
// depends on the resolved layer.
void Animator::Ask(int stateHash, int layer, std::string_view name, const PendingRequest& request) {
  const int resolved = ResolveLayer(stateHash, layer, name);
  if (resolved < 0) return;
  PendingRequest& pending = layers_[static_cast<std::size_t>(resolved)].request;
  pending = request;
  pending.state = controller_->FindState(resolved, stateHash);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float fixedTimeOffset) {
  PendingRequest request;
  request.kind = PendingRequest::Kind::CrossFade;
  request.seconds = seconds;
  request.normalizedTime = fixedTimeOffset;  // seconds until the state's length is known
  Ask(AnimatorHash(state), layer, state, request);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float fixedTimeOffset) {
  PendingRequest request;
  request.kind = PendingRequest::Kind::CrossFade;
  request.seconds = seconds;
  request.normalizedTime = fixedTimeOffset;
  Ask(stateHash, layer, {}, request);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  PendingRequest request;
  request.kind = PendingRequest::Kind::Play;
  // Already a share of the state's length, whereas a cross-fade request keeps seconds in the same
  // field, so the request's kind must be checked before it is read.
  request.normalizedTime = normalizedTime;
  Ask(AnimatorHash(state), layer, state, request);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  PendingRequest request;
  request.kind = PendingRequest::Kind::Play;
  request.normalizedTime = normalizedTime;
  Ask(stateHash, layer, {}, request);
}

// Behaviours and listeners run inside Step and could call back in here, so a nested call is
// refused rather than advancing half-stepped layers.
void Animator::Update(float deltaSeconds) {
  if (updating_) {
    log::Debug(Format("Animator on {0}: Update called while it updates; ignored", GetObject().Name()));
    return;
  }
  if (!controller_) return;
  updating_ = true;
  try {
    // Speed is read once before the step, so a listener's SetSpeed counts from the next update. At
    // speed 0.5, a frame of 0.02 s advances the layers by 0.01 s.
    Step(deltaSeconds * speed_);
  } catch (...) {
    // Without this on the failure path, updating_ would stay set and every later Update would be
    // ignored.
    FinishUpdate();
    throw;
  }
  FinishUpdate();
}

void Animator::Step(float dt) {
  // Listeners may drop the last other reference to the controller; it stays alive for this step.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  for (int layer = 0; layer < LayerCount(); ++layer) StepLayer(layer, dt);
  // Waits until every layer has stepped, so the weights gathered come from finished state
  // machines.
  CollectContributions();
  // A listener calling Play here only stores a request, and SetController is held back, so the
  // pose below still matches the states just stepped.
  RaiseEvents();
  WritePose();
  ApplyPropertyTracks();
  ApplyParameterCurves();
  ApplyRootMotion();
  RunIkPass();
}

// Runs after Step has returned or thrown, so Install can destroy behaviours that Step was calling
// a moment ago.
void Animator::FinishUpdate() {
  updating_ = false;
  if (controllerPending_) {
    controllerPending_ = false;
    Install(std::move(pendingController_));
    pendingController_.reset();
  }
}

void Animator::SetIKPositionWeight(IkGoal goal, float weight) {
  // The goal's enum value is the array index, so goals_ must have as many entries as IkGoal has
  // names. Weights are clamped: 1.7 is stored as 1 and -0.2 as 0.
  goals_[static_cast<std::size_t>(goal)].weight = math::Clamp01(weight);
}
void Animator::SetIKPosition(IkGoal goal, const glm::vec3& worldPosition) {
  goals_[static_cast<std::size_t>(goal)].position = worldPosition;
}
float Animator::GetIKPositionWeight(IkGoal goal) const {
  return goals_[static_cast<std::size_t>(goal)].weight;
}
glm::vec3 Animator::GetIKPosition(IkGoal goal) const {
  return goals_[static_cast<std::size_t>(goal)].position;
}
void Animator::SetLookAtPosition(const glm::vec3& worldPosition) {
  lookAtPosition_ = worldPosition;
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight) {
  // Each weight is clamped on its own, so chest and head may both be at 1; they are not shares of
  // a total.
  lookAtWeight_ = math::Clamp01(weight);
  lookAtBodyWeight_ = math::Clamp01(bodyWeight);
  lookAtHeadWeight_ = math::Clamp01(headWeight);
}

// Caches the skeleton in a handle, mutable so that const getters can fill it. When the handle
// yields nothing the component is looked up again, and a failed lookup is not remembered, so a
// Skeleton added later is still found.
Skeleton* Animator::FindSkeleton() const {
  if (Skeleton* skeleton = skeleton_.Get()) return skeleton;
  Skeleton* found = GetComponent<Skeleton>();
  if (found) skeleton_ = Handle<Skeleton>(found);
  return found;
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
  const Skeleton* skeleton = FindSkeleton();
  return skeleton ? skeleton->GetBoneTransform(bone) : nullptr;
}

// Falls back to a default pose that is static, so the returned reference stays valid when there is
// no Skeleton.
const Pose& Animator::Rest() const {
  static const Pose identity;
  const Skeleton* skeleton = FindSkeleton();
  return skeleton ? skeleton->RestPose() : identity;
}

void Animator::Awake() {
  // Fills the cache early; finding nothing here is harmless, as later calls search again.
  FindSkeleton();
}

}  // namespace fl

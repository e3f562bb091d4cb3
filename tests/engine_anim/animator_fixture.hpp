/*
 * Builds what the animator tests need in code: clips, controllers and a humanoid rig, with a
 * fixture that owns them beside a scene and an Animator. A test stores its clips with Keep,
 * describes states and transitions through the builder, passes the result of Build to the
 * Animator, steps it by hand and reads back bone angles, state names or the log. States point to
 * clips without owning them, so the clips have to stay in the fixture. States and parameters must
 * be added before a transition or condition names them, because those store indices.
 */
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/anim/state_behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace fl::test {

// A clip turning one bone from `fromEuler` to `toEuler` (degrees) in a straight line over its length.
inline std::unique_ptr<AnimationClip> TurnClip(std::string name, float length, bool loop, HumanBone bone,
                                               const glm::vec3& fromEuler, const glm::vec3& toEuler) {
  auto clip = std::make_unique<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  clip->interpolation = KeyInterpolation::Linear;
  // Two keys, at 0 and at the clip's length, set the whole motion: a turn from 0 to -90 degrees
  // over 1 s stands at -45 after 0.5 s.
  clip->bones.push_back({bone, {{0.f, math::FromEuler(fromEuler)}, {length, math::FromEuler(toEuler)}}, {}});
  return clip;
}

// A clip holding one bone at `euler`.
inline std::unique_ptr<AnimationClip> HoldClip(std::string name, float length, bool loop, HumanBone bone,
                                               const glm::vec3& euler) {
  // Equal keys give the same pose at every time, while the length still counts for looping and
  // normalized time.
  return TurnClip(std::move(name), length, loop, bone, euler, euler);
}

// Builds controllers of one layer ("Base") in code.
class ControllerBuilder {
 public:
  // The first layer exists from the start, so calls that leave the layer index at 0 work at once.
  ControllerBuilder() : controller_(std::make_shared<AnimatorController>()) {
    controller_->name = "Test";
    controller_->layers.emplace_back();
    controller_->layers.back().name = "Base";
  }

  ControllerBuilder& Parameter(std::string name, AnimatorParameterType type, float defaultValue = 0.f) {
    AnimatorParameter parameter;
    // The hash is taken before the name is moved away.
    parameter.hash = AnimatorHash(name);
    parameter.name = std::move(name);
    parameter.type = type;
    // One number fills the defaults of all types: 2.5 becomes 2.5 as a float, 2 as an int and true
    // as a bool.
    parameter.defaultFloat = defaultValue;
    parameter.defaultInt = static_cast<int>(defaultValue);
    parameter.defaultBool = defaultValue != 0.f;
    controller_->parameters.push_back(std::move(parameter));
    return *this;
  }

  // An index past the last layer throws std::out_of_range.
  AnimatorLayer& Layer(std::size_t index = 0) { return controller_->layers.at(index); }

  AnimatorLayer& AddLayer(std::string name, float weight, const BoneMask& mask) {
    AnimatorLayer& layer = controller_->layers.emplace_back();
    layer.name = std::move(name);
    layer.weight = weight;
    layer.mask = mask;
    return layer;
  }

  AnimatorState& State(std::string name, const AnimationClip* clip, std::string tag = "",
                       std::size_t layer = 0) {
    AnimatorLayer& target = Layer(layer);
    AnimatorState& state = target.states.emplace_back();
    state.nameHash = AnimatorHash(name);
    // The full path puts the layer's name in front, as in "Base.Idle", so equal state names in two
    // layers differ here. All hashes are taken before the strings are moved.
    state.fullPathHash = AnimatorHash(target.name + "." + name);
    // A state without a tag gets 0 and not the hash of an empty text.
    state.tagHash = tag.empty() ? 0 : AnimatorHash(tag);
    state.name = std::move(name);
    state.tag = std::move(tag);
    // May be null, for a state that plays nothing or gets a blend tree afterwards.
    state.clip = clip;
    return state;
  }

  // A transition out of `from` (or out of any state for "") to `to`, fixed duration in seconds.
  AnimatorTransition& Transition(std::string_view from, std::string_view to, float duration = 0.f,
                                 std::size_t layer = 0) {
    AnimatorLayer& target = Layer(layer);
    // Both ends must already be states of this layer; an unknown name throws.
    auto& list = from.empty() ? target.anyStateTransitions : StateNamed(from, layer).transitions;
    AnimatorTransition& transition = list.emplace_back();
    transition.destination = StateIndex(to, layer);
    transition.duration = duration;
    return transition;
  }

  TransitionCondition When(std::string_view parameter, ConditionMode mode = ConditionMode::If,
                           float threshold = 0.f) const {
    // The condition keeps the parameter's index, so a name that is not there yet throws here
    // instead of leaving -1 in the controller.
    const int index = controller_->FindParameter(AnimatorHash(parameter));
    if (index < 0) throw std::logic_error("no such parameter");
    return {index, mode, threshold};
  }

  AnimatorState& StateNamed(std::string_view name, std::size_t layer = 0) {
    return Layer(layer).states.at(static_cast<std::size_t>(StateIndex(name, layer)));
  }
  int StateIndex(std::string_view name, std::size_t layer = 0) const {
    // The search stays within the given layer, and a missing state throws, so callers can use the
    // index unchecked.
    const int index = controller_->FindState(static_cast<int>(layer), AnimatorHash(name));
    if (index < 0) throw std::logic_error("no such state");
    return index;
  }

  // Hands out the builder's own controller and not a copy: later calls on the builder change what
  // the caller holds.
  std::shared_ptr<const AnimatorController> Build() const { return controller_; }

 private:
  std::shared_ptr<AnimatorController> controller_;
};

// Bone offsets of the test rig from their parents, in metres: hips 1 m up, arms hanging down along -Y from
// shoulders 0.2 m to the side, legs straight down.
inline glm::vec3 TestBoneOffset(HumanBone bone) {
  // Offsets add up along the parents. The right upper arm sits at height 1 + 0.15 + 0.15 + 0.2 =
  // 1.5 m and 0.1 + 0.1 = 0.2 m to the side, with the hand 0.6 m below it. The tests' expected
  // positions are worked out from these numbers, so a change here changes them too.
  switch (bone) {
    case HumanBone::Hips:
      return {0.f, 1.f, 0.f};
    case HumanBone::Spine:
    case HumanBone::Chest:
      return {0.f, 0.15f, 0.f};
    case HumanBone::Neck:
      return {0.f, 0.25f, 0.f};
    case HumanBone::Head:
      return {0.f, 0.1f, 0.f};
    case HumanBone::LeftShoulder:
      return {-0.1f, 0.2f, 0.f};
    case HumanBone::RightShoulder:
      return {0.1f, 0.2f, 0.f};
    case HumanBone::LeftUpperArm:
      return {-0.1f, 0.f, 0.f};
    case HumanBone::RightUpperArm:
      return {0.1f, 0.f, 0.f};
    case HumanBone::LeftLowerArm:
    case HumanBone::RightLowerArm:
    case HumanBone::LeftHand:
    case HumanBone::RightHand:
      return {0.f, -0.3f, 0.f};
    case HumanBone::LeftUpperLeg:
      return {-0.1f, -0.05f, 0.f};
    case HumanBone::RightUpperLeg:
      return {0.1f, -0.05f, 0.f};
    case HumanBone::LeftLowerLeg:
    case HumanBone::RightLowerLeg:
    case HumanBone::LeftFoot:
    case HumanBone::RightFoot:
      return {0.f, -0.45f, 0.f};
  }
  return glm::vec3(0.f);
}

// Hangs the 19 humanoid bone objects below `root`, parented and placed as TestBoneOffset says.
inline void BuildTestRig(Scene& scene, Transform& root) {
  std::vector<Transform*> bones(kHumanBoneCount, nullptr);
  // A bone's parent has to come earlier in the enumeration, as the list is filled on the way; a
  // later parent would still be null when its child is created.
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    const auto bone = static_cast<HumanBone>(i);
    const auto parent = HumanBoneParent(bone);
    Transform* parentTransform = parent ? bones[BoneIndex(*parent)] : &root;
    Object& object = scene.CreateObject(std::string(HumanBoneName(bone)), parentTransform);
    object.GetTransform().SetLocalPosition(TestBoneOffset(bone));
    bones[i] = &object.GetTransform();
  }
}

// Writes every state behaviour call into a shared log as "<label> <enter|update|exit> <normalized time>",
// marked " wrong tag" when the state info's tag is not `tag`.
struct RecordingBehaviour : StateMachineBehaviour {
  std::string label;
  std::string tag;
  // Not owned and not checked: it must be set before the first call and outlive the last one.
  std::vector<std::string>* log = nullptr;

  void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) override {
    Write("enter", state);
  }
  void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) override {
    Write("update", state);
  }
  void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) override {
    Write("exit", state);
  }

 private:
  void Write(const char* call, const AnimatorStateInfo& state) const {
    char time[32];
    // Two decimals keep the entries comparable as text: entering at the very start gives "<label>
    // enter 0.00".
    std::snprintf(time, sizeof time, "%.2f", static_cast<double>(state.normalizedTime));
    log->push_back(label + " " + call + " " + time + (state.IsTag(tag) ? "" : " wrong tag"));
  }
};

inline const assets::FieldSet<RecordingBehaviour>& RecordingBehaviourFields() {
  // The behaviour reads no fields from content, so the set stays empty. Being static, it can be
  // handed out by reference for as long as the program runs.
  static const assets::FieldSet<RecordingBehaviour> fields;
  return fields;
}

// A scene with one character object carrying an Animator.
class AnimatorTest : public ::testing::Test {
 protected:
  static constexpr const char* kRecorderType = "Animator Test Recorder";

  AnimatorTest() {
    // The registry is shared by the whole binary, so the type is registered for the length of one
    // test and removed by the destructor.
    StateBehaviourTypes::Game().Register<RecordingBehaviour>(kRecorderType, RecordingBehaviourFields());
  }
  // Other suites of this binary list the registered types.
  ~AnimatorTest() override { StateBehaviourTypes::Game().Unregister(kRecorderType); }

  // Gives the character the test rig and a Skeleton.
  Skeleton& AddRig() {
    // The bones are created first, so that they are there when the Skeleton is added.
    BuildTestRig(scene_, character_.GetTransform());
    return character_.AddComponent<Skeleton>();
  }

  // Puts a recording behaviour on the state.
  void Record(AnimatorState& state, std::string label) {
    auto prototype = std::make_shared<RecordingBehaviour>();
    prototype->label = std::move(label);
    // Copied now, so the state needs its final tag before Record is called. All recorders write to
    // one log, which shows the order of calls across states.
    prototype->tag = state.tag;
    prototype->log = &log_;
    state.behaviours.push_back({kRecorderType, std::move(prototype)});
  }

  std::string CurrentState() const { return StateName(animator_.GetCurrentAnimatorStateInfo()); }
  std::string NextState() const { return StateName(animator_.GetNextAnimatorStateInfo()); }

  // Turns the hash in the info back into a readable name by trying the states of the first layer.
  // A missing controller or a zero hash ends the search early, and a hash that fits no state there
  // gives a question mark.
  std::string StateName(const AnimatorStateInfo& info) const {
    const AnimatorController* controller = animator_.Controller();
    if (!controller || info.shortNameHash == 0) return "";
    for (const AnimatorState& state : controller->layers[0].states) {
      if (info.IsName(state.name)) return state.name;
    }
    return "?";
  }

  // The angle in degrees of a bone's local rotation from rest.
  float BoneAngle(HumanBone bone) const {
    // The angle has no sign: turns of 50 and -50 degrees both give 50.
    return math::Angle(math::Identity(), animator_.GetBoneTransform(bone)->LocalRotation());
  }

  // Each clip has its own allocation, so pointers from Keep stay valid while the list grows.
  // Declared before the scene, the clips are destroyed after the Animator that plays them.
  std::vector<std::unique_ptr<AnimationClip>> clips_;
  const AnimationClip* Keep(std::unique_ptr<AnimationClip> clip) {
    clips_.push_back(std::move(clip));
    return clips_.back().get();
  }

  Scene scene_;
  // The character and its Animator are created by initialisers that use the members above them, so
  // this order has to stay.
  Object& character_ = scene_.CreateObject("Character");
  Animator& animator_ = character_.AddComponent<Animator>();
  std::vector<std::string> log_;
  ControllerBuilder controller_;
};

}  // namespace fl::test

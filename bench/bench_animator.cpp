// Animator update cost: humanoid characters (19 bones) whose controller runs a cross-fade from a 1D blend
// tree into a run cycle, with a hand IK goal and the look-at on, advanced one frame per iteration. Every heap
// allocation during the updates is counted through a replaced global operator new.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/human_bone.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace fl {
namespace {

constexpr int kCharacters = 16;
constexpr float kFrame = 1.f / 60.f;

// A clip keying every bone's rotation five times (and the hips' height), as a full-body motion does.
std::unique_ptr<AnimationClip> BodyClip(std::string name, float length, float swing) {
  auto clip = std::make_unique<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = true;
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    BoneTrack track;
    track.bone = static_cast<HumanBone>(i);
    for (int key = 0; key <= 4; ++key) {
      const float time = length * static_cast<float>(key) / 4.f;
      // The bone index shifts the phase, so bones move differently: with a swing of 20, key 1 of
      // bone 0 gets 20 * sin(1), about 16.8 degrees.
      const float angle = swing * std::sin(static_cast<float>(key + static_cast<int>(i)));
      track.rotation.push_back({time, math::FromEuler({angle, 0.5f * angle, 0.f})});
    }
    // As the clip reader leaves them.
    PrepareRotationKeys(track.rotation);
    if (track.bone == HumanBone::Hips) {
      track.position = {
          {0.f, {0.f, 1.f, 0.f}}, {length * 0.5f, {0.f, 0.95f, 0.f}}, {length, {0.f, 1.f, 0.f}}};
    }
    clip->bones.push_back(std::move(track));
  }
  return clip;
}

// The path hash spells out the layer name Base, so it must match the name Content gives its layer.
// A state that gets a blend tree passes a null clip.
AnimatorState MakeState(const std::string& name, const AnimationClip* clip) {
  AnimatorState state;
  state.name = name;
  state.nameHash = AnimatorHash(name);
  state.fullPathHash = AnimatorHash("Base." + name);
  state.clip = clip;
  return state;
}

// Owns the clips that the controller's states and blend tree point to without owning, so a Content
// must outlive every use of its controller. Growing the vector moves only the unique_ptrs, not the
// clips.
struct Content {
  std::vector<std::unique_ptr<AnimationClip>> clips;
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();

  Content() {
    // The order sets the clip indices used below: 0 Idle, 1 Run, 2 Block, 3 Shield Block.
    for (const char* name : {"Idle", "Run", "Block", "Shield Block"})
      clips.push_back(BodyClip(name, 1.2f, 20.f));
    AnimatorController& c = *controller;
    c.name = "Bench";
    // Conditions name parameters by position: Run is 0, Attack is 1, and the blend parameter added
    // after them is 2.
    for (const char* name : {"Run", "Attack"}) {
      AnimatorParameter parameter;
      parameter.name = name;
      parameter.hash = AnimatorHash(name);
      parameter.type =
          std::string(name) == "Run" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
      c.parameters.push_back(parameter);
    }
    AnimatorParameter blend;
    blend.name = "Shield Blend";
    blend.hash = AnimatorHash(blend.name);
    // Halfway between the thresholds 0 and 1 of the tree below, so both of its clips take part.
    blend.defaultFloat = 0.5f;
    c.parameters.push_back(blend);
    AnimatorLayer& layer = c.layers.emplace_back();
    layer.name = "Base";
    layer.states.push_back(MakeState("Idle", clips[0].get()));
    layer.states.push_back(MakeState("Run", clips[1].get()));
    AnimatorState block = MakeState("Block", nullptr);
    block.blendTree = BlendTree{2, {{clips[2].get(), 0.f}, {clips[3].get(), 1.f}}};
    layer.states.push_back(std::move(block));
    // Transitions the machine checks every frame without firing.
    AnimatorTransition toRun;
    toRun.destination = 1;
    toRun.conditions = {{0, ConditionMode::If, 0.f}};
    layer.states[0].transitions.push_back(toRun);
    layer.states[2].transitions.push_back(toRun);
    AnimatorTransition attack;
    attack.destination = 0;
    attack.conditions = {{1, ConditionMode::If, 0.f}};
    layer.anyStateTransitions.push_back(attack);
    // State 2 is Block, the one with the blend tree, so playback starts there.
    layer.defaultState = 2;
  }
};

// Builds one bone hierarchy in the scene and an animator that is already in mid-fade when the
// constructor returns. It refers to objects of the scene, so the scene must outlive its use.
class Character {
 public:
  Character(Scene& scene, const Content& content) : root_(scene.CreateObject("Character")) {
    std::vector<Transform*> bones(kHumanBoneCount, nullptr);
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
      const auto bone = static_cast<HumanBone>(i);
      const auto parent = HumanBoneParent(bone);
      // A parent has to precede its children in HumanBone, since its slot in bones is null until
      // it has been created.
      Object& object = scene.CreateObject(std::string(HumanBoneName(bone)),
                                          parent ? bones[BoneIndex(*parent)] : &root_.GetTransform());
      object.GetTransform().SetLocalPosition(parent ? glm::vec3(0.f, -0.25f, 0.f) : glm::vec3(0.f, 1.f, 0.f));
      bones[i] = &object.GetTransform();
    }
    root_.AddComponent<Skeleton>();
    animator_ = &root_.AddComponent<Animator>();
    animator_->SetController(content.controller);
    // Binds this object's address, so a Character must not move; the benchmark keeps each behind a
    // unique_ptr.
    animator_->onAnimatorIK.Add(this, &Character::OnIk);
    // A zero step first puts the animator in its default state, giving the fade something to start
    // from.
    animator_->Update(0.f);
    // Never ends while the benchmark runs: every frame blends the blend tree into the run cycle.
    animator_->CrossFadeInFixedTime("Run", 1e9f);
    // The first frame of the fade runs here so that it falls outside the measured loop.
    animator_->Update(kFrame);
  }

  Animator& Get() { return *animator_; }

 private:
  void OnIk(int /*layer*/) {
    animator_->SetIKPositionWeight(IkGoal::RightHand, 1.f);
    animator_->SetIKPosition(IkGoal::RightHand, {0.3f, 1.2f, 0.4f});
    animator_->SetLookAtWeight(1.f, 0.3f, 1.f);
    animator_->SetLookAtPosition({0.f, 1.6f, 5.f});
  }

  Object& root_;
  Animator* animator_ = nullptr;
};

// Content and scene are declared before the characters that use them and so are destroyed after
// them.
void BM_AnimatorUpdateHumanoid(benchmark::State& state) {
  const Content content;
  Scene scene;
  std::vector<std::unique_ptr<Character>> characters;
  for (int i = 0; i < kCharacters; ++i) characters.push_back(std::make_unique<Character>(scene, content));
  std::size_t counted = 0;
  for (auto _ : state) {
    // Only the updates lie between the two readings, so allocations made elsewhere in the loop are
    // left out.
    const std::size_t before = bench::AllocationCount();
    for (auto& character : characters) character->Get().Update(kFrame);
    counted += bench::AllocationCount() - before;
  }
  const double updates = static_cast<double>(state.iterations()) * kCharacters;
  // The inverted rate is time divided by updates: 16000 updates in 0.032 s give 2 microseconds
  // each.
  state.counters["ns_per_animator"] =
      benchmark::Counter(updates, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_update"] = static_cast<double>(counted) / updates;
}
BENCHMARK(BM_AnimatorUpdateHumanoid);

}  // namespace
}  // namespace fl

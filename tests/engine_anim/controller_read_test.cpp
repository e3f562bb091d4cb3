/*
 * Loads one well-formed controller file and checks what each part of it becomes in memory.
 * References by name turn into indices or clip pointers, left-out fields take their defaults, and
 * behaviours become prototype objects. The fixture writes the file, loads the content and keeps a
 * pointer to the controller, through which the tests read. Parameter and state indices in the
 * checks follow the order in the JSON text, so reordering entries there changes the expected
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/state_behaviour.hpp"
#include "tests/engine_anim/controller_test_content.hpp"

namespace fl {
namespace {

// Every field of the format at least once, most with a value other than its default.
constexpr const char* kFullController = R"({
  "parameters": [ {"name": "Run", "type": "bool", "default": true},
                  {"name": "Attack", "type": "trigger"},
                  {"name": "Weapon Type", "type": "int", "default": 3},
                  {"name": "Shield Blend", "type": "float", "default": 0.25} ],
  "layers": [
    { "name": "Base", "weight": 0.5, "ikPass": false, "defaultState": "Run",
      "states": [
        {"name": "Idle", "clip": "Idle",
         "transitions": [ {"to": "Run", "conditions": [{"parameter": "Run", "mode": "if"},
                                                        {"parameter": "Weapon Type", "mode": "notEqual",
                                                         "threshold": 2}],
                           "duration": 0.15} ]},
        {"name": "Run", "tag": "Move", "speed": 1.5, "clip": "Run",
         "behaviours": [ {"type": "Probe", "label": "feet", "weight": 2} ],
         "transitions": [ {"to": "Idle", "conditions": [{"parameter": "Run", "mode": "ifNot"}],
                           "exitTime": 0.95, "duration": 0.5, "durationUnit": "normalized", "offset": 0.25,
                           "interruptible": true} ]},
        {"name": "Block", "blendTree": {"parameter": "Shield Blend",
                                        "motions": [{"clip": "Shield Block", "threshold": 1},
                                                    {"clip": "Block", "threshold": 0}]}}
      ],
      "anyState": [ {"to": "Block", "conditions": [{"parameter": "Attack"}], "canTransitionToSelf": true} ] },
    { "name": "Arms", "mask": ["leftUpperArm", "rightHand"], "states": [ {"name": "Idle", "clip": "Idle"} ] }
  ]
})";

class ControllerRead : public ::testing::Test {
 protected:
  // The file has to be written before Load reads the content, and the controller can only be
  // looked up after that. The clips the controller names are not written here, so
  // ControllerContent has to supply them.
  void SetUp() override {
    content_.Write({{"animators/Hero.json", kFullController}});
    database_ = content_.Load();
    controller_ = &database_->Get<AnimatorController>("Hero");
  }

  // Gives the address of the database's own clip, so comparing with it checks that a state refers
  // to that very object and not to an equal copy.
  const AnimationClip* Clip(const char* name) const { return &database_->Get<AnimationClip>(name); }

  test::ControllerContent content_;
  // Has to live as long as controller_ and the pointers from Clip are in use, since they are taken
  // from references it returns.
  std::unique_ptr<assets::ContentDatabase> database_;
  const AnimatorController* controller_ = nullptr;
};

TEST_F(ControllerRead, ParametersKeepTypeDefaultAndHash) {
  ASSERT_EQ(controller_->parameters.size(), 4u);
  const AnimatorParameter& run = controller_->parameters[0];
  EXPECT_EQ(run.name, "Run");
  EXPECT_EQ(run.hash, AnimatorHash("Run"));
  EXPECT_EQ(run.type, AnimatorParameterType::Bool);
  EXPECT_TRUE(run.defaultBool);
  EXPECT_EQ(controller_->parameters[1].type, AnimatorParameterType::Trigger);
  // The file gives the trigger no default, so it starts unset.
  EXPECT_FALSE(controller_->parameters[1].defaultBool);
  EXPECT_EQ(controller_->parameters[2].type, AnimatorParameterType::Int);
  EXPECT_EQ(controller_->parameters[2].defaultInt, 3);
  EXPECT_EQ(controller_->parameters[3].type, AnimatorParameterType::Float);
  EXPECT_FLOAT_EQ(controller_->parameters[3].defaultFloat, 0.25f);
  // Lookup goes by hash and returns the position in the parameter list, or -1 when no parameter
  // has that hash.
  EXPECT_EQ(controller_->FindParameter(AnimatorHash("Shield Blend")), 3);
  EXPECT_EQ(controller_->FindParameter(AnimatorHash("Nothing")), -1);
}

TEST_F(ControllerRead, LayersKeepWeightMaskIkPassAndDefaultState) {
  // The JSON has no name at its top level; the name comes from the file, Hero.json.
  EXPECT_EQ(controller_->name, "Hero");
  ASSERT_EQ(controller_->layers.size(), 2u);
  const AnimatorLayer& base = controller_->layers[0];
  EXPECT_EQ(base.name, "Base");
  EXPECT_FLOAT_EQ(base.weight, 0.5f);
  EXPECT_FALSE(base.ikPass);
  EXPECT_TRUE(base.mask.all()) << "without a mask a layer poses every bone";
  // "Run" is the second state of the layer, so the name resolves to index 1.
  EXPECT_EQ(base.defaultState, 1);

  const AnimatorLayer& arms = controller_->layers[1];
  // The whole mask is compared, so a bone set beyond the two named ones fails as well.
  BoneMask expected;
  expected.set(BoneIndex(HumanBone::LeftUpperArm)).set(BoneIndex(HumanBone::RightHand));
  EXPECT_EQ(arms.mask, expected);
  EXPECT_FLOAT_EQ(arms.weight, 1.f);
  EXPECT_TRUE(arms.ikPass);
  EXPECT_EQ(arms.defaultState, 0) << "without a default state the first one starts";
}

TEST_F(ControllerRead, StatesKeepNameHashesTagSpeedAndClip) {
  const AnimatorLayer& base = controller_->layers[0];
  ASSERT_EQ(base.states.size(), 3u);
  const AnimatorState& idle = base.states[0];
  EXPECT_EQ(idle.nameHash, AnimatorHash("Idle"));
  // The layer name is part of the path, so the two "Idle" states share a name hash and still have
  // different path hashes.
  EXPECT_EQ(idle.fullPathHash, AnimatorHash("Base.Idle"));
  EXPECT_EQ(idle.tag, "");
  // This differs from AnimatorHash of an empty text, which is 0x811c9dc5, so code that matches
  // tags by hash has to treat the empty tag separately.
  EXPECT_EQ(idle.tagHash, 0) << "an empty tag hashes to 0";
  EXPECT_FLOAT_EQ(idle.speed, 1.f);
  EXPECT_EQ(idle.clip, Clip("Idle"));

  const AnimatorState& run = base.states[1];
  EXPECT_EQ(run.tag, "Move");
  EXPECT_EQ(run.tagHash, AnimatorHash("Move"));
  EXPECT_FLOAT_EQ(run.speed, 1.5f);
  EXPECT_EQ(run.clip, Clip("Run"));
  EXPECT_EQ(controller_->layers[1].states[0].fullPathHash, AnimatorHash("Arms.Idle"));
}

TEST_F(ControllerRead, FindStateTakesShortNameOrFullPath) {
  EXPECT_EQ(controller_->FindState(0, AnimatorHash("Block")), 2);
  EXPECT_EQ(controller_->FindState(0, AnimatorHash("Base.Block")), 2);
  // The search stays within the given layer, so a full path from another layer finds nothing even
  // though that state exists.
  EXPECT_EQ(controller_->FindState(0, AnimatorHash("Arms.Idle")), -1);
  EXPECT_EQ(controller_->FindState(1, AnimatorHash("Arms.Idle")), 0);
  EXPECT_EQ(controller_->FindState(2, AnimatorHash("Idle")), -1) << "no such layer";
  EXPECT_EQ(controller_->FindState(-1, AnimatorHash("Idle")), -1);
}

TEST_F(ControllerRead, BlendTreeMotionsAreSortedByThreshold) {
  const AnimatorState& block = controller_->layers[0].states[2];
  // The state plays a blend tree instead, and a state cannot have both.
  EXPECT_EQ(block.clip, nullptr);
  ASSERT_TRUE(block.blendTree.has_value());
  // The position of "Shield Blend" in the parameter list.
  EXPECT_EQ(block.blendTree->parameter, 3);
  ASSERT_EQ(block.blendTree->motions.size(), 2u);
  // The file lists "Shield Block" with threshold 1 first, so finding "Block" with 0 in front shows
  // that the motions were sorted on loading.
  EXPECT_EQ(block.blendTree->motions[0].clip, Clip("Block"));
  EXPECT_FLOAT_EQ(block.blendTree->motions[0].threshold, 0.f);
  EXPECT_EQ(block.blendTree->motions[1].clip, Clip("Shield Block"));
  EXPECT_FLOAT_EQ(block.blendTree->motions[1].threshold, 1.f);
}

TEST_F(ControllerRead, TransitionsKeepEveryField) {
  const AnimatorLayer& base = controller_->layers[0];
  ASSERT_EQ(base.states[0].transitions.size(), 1u);
  const AnimatorTransition& toRun = base.states[0].transitions[0];
  // An index into the states of the same layer. "Idle" names "Run" before the file has defined it,
  // so targets can only be resolved once the layer's states are known.
  EXPECT_EQ(toRun.destination, 1);
  ASSERT_EQ(toRun.conditions.size(), 2u);
  EXPECT_EQ(toRun.conditions[0].parameter, 0);
  EXPECT_EQ(toRun.conditions[0].mode, ConditionMode::If);
  EXPECT_EQ(toRun.conditions[1].parameter, 2);
  EXPECT_EQ(toRun.conditions[1].mode, ConditionMode::NotEqual);
  EXPECT_FLOAT_EQ(toRun.conditions[1].threshold, 2.f);
  // There is no separate flag in the file: leaving out exitTime makes this false, and giving it,
  // as "Run" does below, makes it true.
  EXPECT_FALSE(toRun.hasExitTime);
  EXPECT_FLOAT_EQ(toRun.duration, 0.15f);
  // Without a durationUnit the duration counts in seconds, so this fade takes 0.15 s.
  EXPECT_TRUE(toRun.fixedDuration);
  EXPECT_FLOAT_EQ(toRun.offset, 0.f);
  EXPECT_FALSE(toRun.interruptible);

  const AnimatorTransition& toIdle = base.states[1].transitions[0];
  EXPECT_EQ(toIdle.destination, 0);
  EXPECT_EQ(toIdle.conditions[0].mode, ConditionMode::IfNot);
  EXPECT_TRUE(toIdle.hasExitTime);
  EXPECT_FLOAT_EQ(toIdle.exitTime, 0.95f);
  EXPECT_FLOAT_EQ(toIdle.duration, 0.5f);
  // The unit is "normalized" here, so the 0.5 above is not a time in seconds.
  EXPECT_FALSE(toIdle.fixedDuration);
  EXPECT_FLOAT_EQ(toIdle.offset, 0.25f);
  EXPECT_TRUE(toIdle.interruptible);
}

TEST_F(ControllerRead, AnyStateTransitionsDefaultToIfAndAShortFade) {
  const AnimatorLayer& base = controller_->layers[0];
  ASSERT_EQ(base.anyStateTransitions.size(), 1u);
  const AnimatorTransition& toBlock = base.anyStateTransitions[0];
  EXPECT_EQ(toBlock.destination, 2);
  ASSERT_EQ(toBlock.conditions.size(), 1u);
  EXPECT_EQ(toBlock.conditions[0].parameter, 1);
  // The condition in the file names only its parameter, the trigger "Attack", so the mode is the
  // default.
  EXPECT_EQ(toBlock.conditions[0].mode, ConditionMode::If);
  // The file gives no duration for this transition, so 0.1 is the default.
  EXPECT_FLOAT_EQ(toBlock.duration, 0.1f);
  EXPECT_TRUE(toBlock.canTransitionToSelf);
}

TEST_F(ControllerRead, BehavioursAreReadIntoPrototypesOfTheirType) {
  const AnimatorState& run = controller_->layers[0].states[1];
  ASSERT_EQ(run.behaviours.size(), 1u);
  EXPECT_EQ(run.behaviours[0].typeName, "Probe");
  // The prototype is held through its base type; the cast gives null unless the object really is a
  // ProbeBehaviour, so the next check also proves the type.
  const auto* probe = dynamic_cast<const test::ProbeBehaviour*>(run.behaviours[0].prototype.get());
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "feet");
  EXPECT_FLOAT_EQ(probe->weight, 2.f);

  // Reading the file resolved "Probe" by name, and the game's registry must know the same name to
  // supply the copy function.
  const StateBehaviourTypes::Type* type = StateBehaviourTypes::Game().Find("Probe");
  ASSERT_NE(type, nullptr);
  // The copy function takes the base type and still has to produce the derived object with its
  // fields. The checks below want a separate object with the same label, so that a copy can change
  // without touching the prototype in the loaded controller.
  const std::unique_ptr<StateMachineBehaviour> copy = type->copy(*probe);
  const auto* copied = dynamic_cast<const test::ProbeBehaviour*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, probe);
  EXPECT_EQ(copied->label, "feet");
}

}  // namespace
}  // namespace fl

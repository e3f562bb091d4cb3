#pragma once

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl::test {

// An animator whose controller has the attack flags ("CanDealDamage" off, "CanNextAttack" on, as the
// character's controller starts them) and one state, for calling state behaviours directly.
class AttackFlagsAnimator {
 public:
  AttackFlagsAnimator() {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {Flag("CanDealDamage", false), Flag("CanNextAttack", true)};
    AnimatorLayer& layer = controller->layers.emplace_back();
    layer.name = "Base";
    AnimatorState& state = layer.states.emplace_back();
    state.name = "Attack";
    state.nameHash = AnimatorHash(state.name);
    state.fullPathHash = AnimatorHash("Base.Attack");
    animator.SetController(std::move(controller));
  }

  // The attack state at this normalized time.
  static AnimatorStateInfo At(float normalizedTime) {
    AnimatorStateInfo info;
    info.shortNameHash = AnimatorHash("Attack");
    info.fullPathHash = AnimatorHash("Base.Attack");
    info.tagHash = AnimatorHash("Attack");
    info.normalizedTime = normalizedTime;
    info.length = 1.f;
    return info;
  }

  Scene scene;
  Animator& animator = scene.CreateObject("Hero").AddComponent<Animator>();

 private:
  static AnimatorParameter Flag(const char* name, bool value) {
    AnimatorParameter parameter;
    parameter.name = name;
    parameter.hash = AnimatorHash(name);
    parameter.type = AnimatorParameterType::Bool;
    parameter.defaultBool = value;
    return parameter;
  }
};

}  // namespace fl::test

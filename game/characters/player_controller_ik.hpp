#pragma once

#include <glm/glm.hpp>

#include "engine/anim/animator.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"

namespace fl {

// The player's head look-at: during the animator's IK pass the head turns toward LookPoint by LookWeight.
class PlayerControllerIK : public Component {
 public:
  // How far ForceUpdate advances the animator.
  static constexpr float kForceUpdateSeconds = 0.02f;

  Animator* animator = nullptr;  // the one on this object when unset

  const glm::vec3& LookPoint() const { return lookPoint_; }
  void SetLookPoint(const glm::vec3& point) { lookPoint_ = point; }
  float LookWeight() const { return lookWeight_; }
  void SetLookWeight(float weight) { lookWeight_ = weight; }

  // Advances the animator by kForceUpdateSeconds at once, so the pose (and the look-at) is current now.
  void ForceUpdate();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAnimatorIK(int layer);

  glm::vec3 lookPoint_{0.f};
  float lookWeight_ = 0.f;
  Handle<Animator> animator_;
};

}  // namespace fl

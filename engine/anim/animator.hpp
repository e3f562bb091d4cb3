#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/human_bone.hpp"
#include "engine/anim/state_behaviour.hpp"
#include "engine/core/event.hpp"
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
class Animator : public Component {
 public:
  static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // Starts every layer in its default state with the parameters at their defaults; nullptr stops animating.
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
  // layer -1: the first layer that has the state. Unknown states do nothing (debug line).
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                            float fixedTimeOffset = 0.f);
  void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float fixedTimeOffset = 0.f);
  // Jumps to the state at `normalizedTime`, ending any transition.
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
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
  float speed_ = 1.f;
};

}  // namespace fl

#pragma once

#include "engine/anim/animator.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "game/core/messages/equipment_messages.hpp"

namespace fl {

class GameLevel;
class PlayerController;
class TwoHandedGripPoint;

// An enemy's two-handed grip: while its weapon type is the two-handed set, the animator's IK pulls the
// second hand onto the weapon.
class PlayerIK : public Component {
 public:
  // Where the second hand goes; when unset, the grip point of the weapon held below the character.
  Transform* twoHandedIKTarget = nullptr;
  IkGoal ikGoal = IkGoal::LeftHand;
  Animator* animator = nullptr;  // the one on this object when unset
  // The weapon type (animation set) that grips with both hands.
  int weaponType = 4;

  // 1 while gripping, else 0.
  float TargetWeight() const { return targetWeight_; }
  // The controller next to the animator, whose weapon-type records switch the grip.
  PlayerController* Controller() const { return playerController_; }
  // The transform the hand is pulled to now; nullptr when there is none.
  Transform* GripTarget();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnWeaponType(const EnemySetWeaponType& record);
  void OnAnimatorIK(int layer);

  float targetWeight_ = 0.f;
  PlayerController* playerController_ = nullptr;
  Handle<Animator> animator_;
  Handle<GameLevel> level_;
  // The held weapon's grip point, looked up at the first IK pass after each weapon-type record.
  Handle<TwoHandedGripPoint> foundGrip_;
  bool searched_ = false;
};

}  // namespace fl

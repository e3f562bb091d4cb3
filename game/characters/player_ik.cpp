#include "game/characters/player_ik.hpp"

#include "engine/scene/object.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/two_handed_grip_point.hpp"
#include "game/core/game_level.hpp"

namespace fl {

void PlayerIK::Awake() {
  if (!animator) animator = GetComponent<Animator>();
  animator_ = animator;
  if (animator) {
    playerController_ = animator->GetComponent<PlayerController>();
    animator->onAnimatorIK.Add(this, &PlayerIK::OnAnimatorIK);
  }
  level_ = GameLevel::Of(GetScene());
  if (GameLevel* level = level_.Get())
    level->MessagesBus().Subscribe<EnemySetWeaponType>(this, &PlayerIK::OnWeaponType);
}

void PlayerIK::OnDestroy() {
  if (Animator* held = animator_.Get()) held->onAnimatorIK.Remove(this, &PlayerIK::OnAnimatorIK);
  if (GameLevel* level = level_.Get())
    level->MessagesBus().UnSubscribe<EnemySetWeaponType>(this, &PlayerIK::OnWeaponType);
}

void PlayerIK::OnWeaponType(const EnemySetWeaponType& record) {
  if (!playerController_ || record.owner != playerController_) return;
  targetWeight_ = record.weaponType == weaponType ? 1.f : 0.f;
  // Each record may come with another weapon in the hand.
  foundGrip_.Reset();
  searched_ = false;
}

Transform* PlayerIK::GripTarget() {
  if (twoHandedIKTarget) return twoHandedIKTarget;
  if (!searched_ && animator) {
    searched_ = true;
    // A weapon on its way out of the hand still hangs below the character until the frame ends.
    for (TwoHandedGripPoint* grip : animator->GetObject().GetComponentsInChildren<TwoHandedGripPoint>()) {
      if (!grip->GetObject().DestroyPending()) {
        foundGrip_ = grip;
        break;
      }
    }
  }
  TwoHandedGripPoint* grip = foundGrip_.Get();
  return grip ? &grip->GetTransform() : nullptr;
}

void PlayerIK::OnAnimatorIK(int) {
  Animator* held = animator_.Get();
  if (!held) return;
  Transform* target = targetWeight_ > 0.f ? GripTarget() : nullptr;
  // Without a place to grip, the hand stays where the animation puts it.
  held->SetIKPositionWeight(ikGoal, target ? targetWeight_ : 0.f);
  if (target) held->SetIKPosition(ikGoal, target->Position());
}

}  // namespace fl

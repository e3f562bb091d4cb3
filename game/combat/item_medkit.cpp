/*
 * Heals the character above the given animator, shows a short-lived effect under the animator's
 * object, and destroys the item whether or not there was an animator.
 */
#include "game/combat/item_medkit.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"

namespace fl {

void ItemMedkit::Equip(Animator* playerAnimator) {
  Scene& scene = GetScene();
  if (playerAnimator) {
    Object& holder = playerAnimator->GetObject();
    if (auto* character = holder.GetComponentInParent<PlayerController>()) {
      // With a start health of 100 and a share of 0.5 this heals 50.
      character->Heal(character->StartHealth() * healthAddPercents);
    }
    if (effectTemplate) {
      scene.Destroy(scene.Instantiate(*effectTemplate, &holder.GetTransform()), kEffectLifetime);
    }
  }
  scene.Destroy(GetObject());
}

}  // namespace fl

/*
 * Folds canvas groups into one effect, either one object at a time during a walk down the tree or
 * for a single object by climbing its ancestors.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/scene/object.hpp"

namespace fl {

void CanvasGroup::Apply(const Object& object, Effect& effect) {
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->Enabled()) continue;
    effect.alpha *= group->alpha;
    effect.interactable = effect.interactable && group->interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
  }
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Object& object) {
  Effect effect;
  // Climbing from child to root gives the same result as walking down, since products and logical
  // ands don't depend on order.
  for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) Apply(at->GetObject(), effect);
  return effect;
}

}  // namespace fl

/*
 * Both functions instantiate a template and look for an interface on the copy's root. One applies
 * the copy to a target and leaves it in the scene, the other reads its damage figures and destroys
 * it at once.
 */
#include "game/combat/effect_template.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/combat/damage_effect.hpp"
#include "game/combat/damageable_effect.hpp"

namespace fl {

void ApplyDamageEffectCopy(Scene& scene, const ObjectTemplate& effect, PlayerController& target) {
  Object& copy = scene.Instantiate(effect);
  auto* damageEffect = copy.GetComponent<DamageEffect>();
  if (!damageEffect) {
    log::Warning("damage effect template " + copy.Name() + " has no DamageEffect on its root");
    scene.Destroy(copy);
    return;
  }
  damageEffect->Apply(target);
}

EffectDamage ReadEffectDamage(Scene& scene, const ObjectTemplate& effect) {
  // Deactivated before the build ends, the copy's components never awake, enable or run.
  const FunctionTemplate dormant([&effect](Scene& into, Transform* parent) -> Object& {
    Object& root = effect.Build(into, parent);
    root.SetActive(false);
    return root;
  });
  Object& copy = scene.Instantiate(dormant);
  EffectDamage damage;
  // An effect that deals no damage, such as a freeze, has no DamageableEffect; the result then
  // keeps damageable false and a total of 0.
  if (const auto* damageable = copy.GetComponent<DamageableEffect>()) {
    damage = {true, damageable->TotalDamage(), damageable->GetDamageType()};
  }
  scene.Destroy(copy);
  return damage;
}

}  // namespace fl

/*
 * Connects three moments: an equip record stores which weapon the enemy holds, a hit of the chosen
 * type turns that weapon's damage effect off and sets a deadline, and the frame update turns it on
 * again once the deadline has passed. The damage itself is returned unchanged.
 */
#include "game/combat/damage_processor_disable_damage_effect.hpp"

#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/core/game_level.hpp"
#include "game/merge/item_craft.hpp"

namespace fl {

float DamageProcessorDisableDamageEffect::Now() const {
  return static_cast<float>(GetScene().GetClock().Time());
}

void DamageProcessorDisableDamageEffect::Awake() {
  if (!playerController) playerController = GetObject().GetComponentInParent<PlayerController>();
  // On a player's character nothing is subscribed, so itemWeapon_ stays empty and ProcessDamage
  // has nothing to switch off.
  if (!playerController || !playerController->IsEnemy()) return;
  level_ = GameLevel::Of(GetScene());
  if (GameLevel* level = level_.Get()) {
    level->MessagesBus().Subscribe<EnemyEquip>(this, &DamageProcessorDisableDamageEffect::OnEnemyEquip);
  }
}

void DamageProcessorDisableDamageEffect::OnDestroy() {
  if (GameLevel* level = level_.Get()) {
    level->MessagesBus().UnSubscribe<EnemyEquip>(this, &DamageProcessorDisableDamageEffect::OnEnemyEquip);
  }
}

// The builder equips the shield first and the weapon last, so the last record names the weapon.
void DamageProcessorDisableDamageEffect::OnEnemyEquip(const EnemyEquip& record) {
  itemWeapon_ = record.item ? record.item->GetComponent<ItemWeapon>() : nullptr;
}

EnemyDamage DamageProcessorDisableDamageEffect::ProcessDamage(EnemyDamage damage) {
  ItemWeapon* weapon = itemWeapon_.Get();
  if (weapon && damage.damageType == damageType) {
    weapon->DisableDamageEffect();
    effectDisabled_ = true;
    // With a duration of 3, a hit at time 10 sets 13, and another at 12 moves it to 15.
    enableTime_ = Now() + duration;
  }
  return damage;
}

void DamageProcessorDisableDamageEffect::Update() {
  if (!effectDisabled_ || Now() < enableTime_) return;
  if (ItemWeapon* weapon = itemWeapon_.Get()) weapon->EnableDamageEffect();
  effectDisabled_ = false;
}

}  // namespace fl

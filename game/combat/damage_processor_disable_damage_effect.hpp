#pragma once

#include "engine/core/lifetime.hpp"
#include "game/characters/damage_processor.hpp"
#include "game/core/damage_type.hpp"
#include "game/core/messages/equipment_messages.hpp"

namespace fl {

class GameLevel;
class ItemWeapon;
class PlayerController;

// A hit of one type (frost by default) switches the damage effect of the enemy's own weapon off for
// `duration` seconds; every further such hit restarts that time. It follows the enemy's equip records to
// know the weapon.
class DamageProcessorDisableDamageEffect : public DamageProcessor {
 public:
  DamageType damageType = DamageType::Frost;
  PlayerController* playerController = nullptr;  // the character it sits on when unset
  float duration = 0.f;

  EnemyDamage ProcessDamage(EnemyDamage damage) override;

  bool EffectDisabled() const { return effectDisabled_; }
  // The game time at which the weapon's effect comes back on.
  float EnableTime() const { return enableTime_; }
  // The enemy's weapon as its last equip record named it (nullptr when none, or destroyed).
  ItemWeapon* Weapon() const { return itemWeapon_.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnEnemyEquip(const EnemyEquip& record);
  float Now() const;

  Handle<GameLevel> level_;
  Handle<ItemWeapon> itemWeapon_;
  bool effectDisabled_ = false;
  float enableTime_ = 0.f;
};

}  // namespace fl

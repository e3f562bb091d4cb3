/*
 * Checks that a frost hit switches off the damage effect of the weapon its target holds, and that
 * the effect returns after a while. The processor learns the weapon from EnemyEquip records, so
 * one must be published before a hit can have an effect. Hits then pass through the enemy's
 * damageProcessors list, and time running on brings the weapon's effect back.
 */
#include <gtest/gtest.h>

#include "game/combat/damage_processor_disable_damage_effect.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/merge/item_craft.hpp"
#include "tests/game_combat/effect_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

// An enemy whose frost hits switch its own weapon's effect off for 1.5 s; the weapon is a bare item with
// an ItemWeapon, equipped by its record as the enemy builder posts it.
class DisableEffect : public test::EffectFixture {
 protected:
  DisableEffect() {
    processor = &AddProcessor(*enemy);
    Object& item = scene.CreateObject("Club");
    craft = &item.AddComponent<ItemCraft>();
    weapon = &item.AddComponent<ItemWeapon>();
  }

  // Adding the component is not enough: the fighter's list of processors is filled here by hand,
  // and it holds plain pointers.
  DamageProcessorDisableDamageEffect& AddProcessor(PlayerController& fighter) {
    auto& added = fighter.GetObject().AddComponent<DamageProcessorDisableDamageEffect>();
    added.duration = 1.5f;
    fighter.damageProcessors.push_back(&added);
    return added;
  }

  // The damage type alone varies between hits, since it is what the processor decides on.
  void Hit(DamageType type) {
    EnemyDamage damage = test::EnemyHit(1.f);
    damage.damageType = type;
    Bus().Publish(damage);
  }

 public:
  // What the tests read.
  DamageProcessorDisableDamageEffect* processor = nullptr;
  ItemCraft* craft = nullptr;
  ItemWeapon* weapon = nullptr;
};

struct DisableCase {
  const char* name;
  bool weaponEquipped;  // the last equip record names the weapon (else it carries no item)
  DamageType hit;
  bool disabled;
};

void PrintTo(const DisableCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "weaponEquipped", c.weaponEquipped, "hit", static_cast<int>(c.hit),
                    "disabled", c.disabled);
}

class Disables : public DisableEffect, public ::testing::WithParamInterface<DisableCase> {};

// The health check shows that the processor passes the damage on unchanged: 100 - 1 = 99 in each
// case, disabled or not.
TEST_P(Disables, AFrostHitSwitchesTheHeldWeaponsEffectOff) {
  Bus().Publish(EnemyEquip{true, craft});
  // A record without an item replaces the earlier one, so the processor no longer has a weapon to
  // switch off.
  if (!GetParam().weaponEquipped) Bus().Publish(EnemyEquip{false, nullptr});
  Hit(GetParam().hit);
  EXPECT_EQ(processor->EffectDisabled(), GetParam().disabled);
  EXPECT_EQ(weapon->IsDamageEffectEnabled(), !GetParam().disabled);
  EXPECT_FLOAT_EQ(enemy->Health(), 99.f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Disables,
    ::testing::Values(DisableCase{"frost with the weapon known", true, DamageType::Frost, true},
                      DisableCase{"fire leaves it on", true, DamageType::Fire, false},
                      DisableCase{"plain damage leaves it on", true, DamageType::Default, false},
                      DisableCase{"the last record carried no item", false, DamageType::Frost, false}),
    test::ByName{});

TEST_F(DisableEffect, TheEffectComesBackOnItsDurationAfterTheLastFrostHit) {
  Bus().Publish(EnemyEquip{false, craft});
  Hit(DamageType::Frost);
  RunFrames(Frames(1.f));
  Hit(DamageType::Frost);
  // The second hit starts the time afresh instead of adding to what was left: the effect is due
  // 1.5 seconds after that hit, 2.5 after the first.
  EXPECT_NEAR(processor->EnableTime(), Now() + 1.5f, 1e-4f);
  // 88 frames after the second hit is well past the first hit's own end, so an effect that is
  // still off proves the extension. Three more frames make 91, one beyond the 90 of the new
  // duration.
  RunFrames(Frames(1.5f) - 2);
  EXPECT_FALSE(weapon->IsDamageEffectEnabled());
  RunFrames(3);
  EXPECT_TRUE(weapon->IsDamageEffectEnabled());
  EXPECT_FALSE(processor->EffectDisabled());
}

TEST_F(DisableEffect, AWeaponGoneMeanwhileIsLeftAlone) {
  Bus().Publish(EnemyEquip{false, craft});
  Hit(DamageType::Frost);
  // The weapon is destroyed while its effect is due to be switched on again. The processor must
  // then find no weapon and still clear its own disabled state.
  scene.Destroy(weapon->GetObject());
  RunFrames(Frames(1.5f) + 2);
  EXPECT_EQ(processor->Weapon(), nullptr);
  EXPECT_FALSE(processor->EffectDisabled());
}

// Both fighters carry a processor and the same record goes out to both, but only the enemy's may
// take up the weapon.
TEST_F(DisableEffect, OnThePlayerItFollowsNoEquipRecords) {
  DamageProcessorDisableDamageEffect& onPlayer = AddProcessor(*player);
  Bus().Publish(EnemyEquip{false, craft});
  EXPECT_EQ(onPlayer.Weapon(), nullptr);
  EXPECT_EQ(processor->Weapon(), weapon);
}

}  // namespace
}  // namespace fl

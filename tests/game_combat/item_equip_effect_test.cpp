/*
 * Checks that equipping a weapon changes the looks of its item after a short delay, and whether a
 * later equip does so again. The constructor builds an item with a blade, a glow, sparks and a
 * burst and hands them to an ItemEquipEffect below the weapon. The test then works only through
 * the weapon's Equip and Remove, resets the looks by hand between two equips, and compares the
 * outcome with the case's expectation.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/item_equip_effect.hpp"
#include "tests/game_combat/equip_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

struct EffectCase {
  const char* name;
  bool triggerOnce;
  bool changedOnSecondEquip;
};
// GoogleTest finds this by argument type and uses it to show a failing case by its fields rather
// than its raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "triggerOnce", c.triggerOnce, "changedOnSecondEquip",
              c.changedOnSecondEquip);
}

// A blade that dims, a glow and sparks that come on, and a burst that plays when the weapon is equipped.
class ItemEquipEffectTest : public EquipFixture, public ::testing::WithParamInterface<EffectCase> {
 protected:
  ItemEquipEffectTest() {
    Object& item = scene.CreateObject("Sword");
    weapon_ = &item.AddComponent<ItemWeapon>();
    blade_ = &scene.CreateObject("Blade", &item.GetTransform()).AddComponent<MeshRenderer>();
    glow_ = &scene.CreateObject("Glow", &item.GetTransform()).AddComponent<MeshRenderer>();
    sparks_ = &scene.CreateObject("Sparks", &item.GetTransform());
    burst_ = &scene.CreateObject("Burst", &item.GetTransform()).AddComponent<ParticleSystem>();
    // The burst must stay silent until the effect plays it, or Plain would fail before anything is
    // equipped.
    burst_->settings.playOnAwake = false;
    Object& looks = scene.CreateObject("Looks", &item.GetTransform());
    // The object is inactive while the effect's fields are filled in and is switched on once they
    // are complete, so the effect never runs half set up.
    looks.SetActive(false);
    effect_ = &looks.AddComponent<ItemEquipEffect>();
    effect_->triggerOnce = GetParam().triggerOnce;
    effect_->disableRenderers = {blade_};
    effect_->enableRenderers = {glow_};
    effect_->enableObjects = {sparks_};
    effect_->playParticles = burst_;
    looks.SetActive(true);
    PlainLooks();
  }

  // Used both for the starting state and to undo the first change, so that a second one can be
  // seen.
  void PlainLooks() {
    blade_->SetEnabled(true);
    glow_->SetEnabled(false);
    sparks_->SetActive(false);
    burst_->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  }

  // Changed and Plain are not opposites: if only some of the four parts switch, both are false.
  // That is why the test checks the two of them at the end.
  bool Changed() const {
    return !blade_->Enabled() && glow_->Enabled() && sparks_->ActiveSelf() && burst_->IsEmitting();
  }
  bool Plain() const {
    return blade_->Enabled() && !glow_->Enabled() && !sparks_->ActiveSelf() && !burst_->IsEmitting();
  }

  void Equip() { weapon_->Equip(player->PlayerAnimator()); }

  ItemWeapon* weapon_ = nullptr;
  MeshRenderer* blade_ = nullptr;
  MeshRenderer* glow_ = nullptr;
  Object* sparks_ = nullptr;
  ParticleSystem* burst_ = nullptr;
  ItemEquipEffect* effect_ = nullptr;
};

TEST_P(ItemEquipEffectTest, ChangesTheLooksAMomentAfterEquipping) {
  // The item's weapon is found above the effect, and the delay ignores the stopped game time.
  EXPECT_EQ(effect_->itemWeapon, weapon_);
  scene.GetClock().SetTimeScale(0.f);
  Equip();
  // The trigger counts from the moment of equipping, before any of the looks have changed.
  EXPECT_TRUE(effect_->IsTriggered());
  // The delay lies between the two checks: nothing has changed after 0.2 s, and all of it after
  // 0.4 s.
  RunSeconds(0.2f);
  EXPECT_TRUE(Plain());
  RunSeconds(0.2f);
  EXPECT_TRUE(Changed());

  PlainLooks();
  // Without the removal the weapon would still be equipped and the next call would not be a fresh
  // equip.
  weapon_->Remove();
  Equip();
  RunSeconds(0.5f);
  EXPECT_EQ(Changed(), GetParam().changedOnSecondEquip);
  EXPECT_EQ(Plain(), !GetParam().changedOnSecondEquip);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemEquipEffectTest,
                         ::testing::Values(EffectCase{"every equip", false, true},
                                           EffectCase{"first equip only", true, false}),
                         ByName{});

}  // namespace
}  // namespace fl::test

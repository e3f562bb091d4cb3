/*
 * Checks which renderers of a ballista show as it is fired and reloaded. The fixture equips a
 * weapon with two bolts, and each test posts shots and counts frames until the look changes. A
 * shot with bolts left is followed by a short wait, the last one by the full reload.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "game/combat/ballista_shooting_animation.hpp"
#include "tests/game_combat/item_weapon_fixture.hpp"

namespace fl {
namespace {

// A ballista of two bolts that reloads in a second; its bolt shows while loaded, its bare string while not.
class BallistaLook : public test::WeaponFixture {
 protected:
  BallistaLook() : gun(AddWeapon("Ballista", true, {0.f, 1.f, 0.5f})) {
    gun.isGun = true;
    gun.baseAmmoCount = 2;
    gun.reloadTime = 1.f;
    gun.projectile = &shotTemplate;
    Object& look = scene.CreateObject("Look", &gun.GetTransform());
    // Kept inactive until the weapon and both renderer lists are set, so the component does not
    // become active half configured.
    look.SetActive(false);
    auto& ballista = look.AddComponent<BallistaShootingAnimation>();
    ballista.itemWeapon = &gun;
    bolt = &scene.CreateObject("Bolt", &look.GetTransform()).AddComponent<MeshRenderer>();
    string = &scene.CreateObject("String", &look.GetTransform()).AddComponent<MeshRenderer>();
    ballista.readyRenderers = {bolt};
    ballista.emptyRenderers = {string};
    look.SetActive(true);
    EquipAndStart(gun);
  }

  // Loaded and Empty are not opposites: with both renderers on, or both off, neither holds.
  bool Loaded() const { return bolt->Enabled() && !string->Enabled(); }
  bool Empty() const { return !bolt->Enabled() && string->Enabled(); }

 public:
  ItemWeapon& gun;
  MeshRenderer* bolt = nullptr;
  MeshRenderer* string = nullptr;
};

TEST_F(BallistaLook, ShowsTheNextBoltShortlyAfterAShotWithBoltsLeft) {
  EXPECT_TRUE(Loaded());
  PostDamaging(gun, false, 1.f);
  EXPECT_TRUE(Empty());
  // The next bolt appears after more than 16 and at most 20 frames.
  RunFrames(16);
  EXPECT_TRUE(Empty());
  RunFrames(4);
  EXPECT_TRUE(Loaded());
}

TEST_F(BallistaLook, StaysEmptyAfterTheLastBoltUntilTheReload) {
  PostDamaging(gun, false, 1.f);
  RunFrames(30);
  PostDamaging(gun, false, 1.f);
  EXPECT_TRUE(Empty());
  // Well past the 20 frames that were enough with a bolt left, so only the one-second reload can
  // bring the bolt back; it is due before frame 65.
  RunFrames(50);
  EXPECT_TRUE(Empty());
  RunFrames(15);
  EXPECT_TRUE(Loaded());
}

}  // namespace
}  // namespace fl

/*
 * Checks how weapon components are read from JSON content, both field by field and as whole
 * templates. The error cases hand a single component's JSON to the reader and compare the reported
 * problem line. The template tests write files into a temporary directory, load them through a
 * ContentDatabase and instantiate the result in a scene, so that references are resolved as well.
 * All of them share one registry of component types.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/template_asset.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system_content.hpp"
#include "engine/scene/scene.hpp"
#include "game/combat/ballista_shooting_animation.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/combat/particle_damage.hpp"
#include "game/combat/projectile_content.hpp"
#include "game/combat/weapon_content.hpp"
#include "tests/support/component_fields.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Built on first use and then shared by the tests, which only read it. A component type used in
// the JSON below must come from one of these three registration functions.
const assets::ContentRegistry& Registry() {
  static const assets::ContentRegistry registry =
      test::RegistryOf({RegisterWeaponContent, RegisterProjectileContent, RegisterParticleSystemContent});
  return registry;
}

// One faulty component and the problem expected for it. The text may stop early, as in
// "damageAmount: expected", because it is matched as a substring.
struct BadFieldCase {
  const char* name;
  const char* json;
  const char* problem;  // "field: message" as the line ends
};

void PrintTo(const BadFieldCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "json", c.json, "problem", c.problem);
}

class WeaponContentErrors : public ::testing::TestWithParam<BadFieldCase> {};

// A bad field does not stop the reading: the component is still created, and the fault is reported
// as a line with the file, the component's place in it and the field.
TEST_P(WeaponContentErrors, NameTheFileAndTheField) {
  Scene scene;
  Object& object = scene.CreateObject("Sword Model");
  object.SetActive(false);
  const test::ReadComponent read = test::ReadComponentFields(
      Registry(), "ItemWeapon", object, GetParam().json, "templates/items/Sword Model.json", "components[1]");
  ASSERT_NE(read.component, nullptr);
  // ElementsAre with a single matcher demands exactly one problem, so a fault that also sets off a
  // second message fails the test.
  EXPECT_THAT(read.problems,
              ::testing::ElementsAre(::testing::HasSubstr(
                  std::string("templates/items/Sword Model.json: components[1].") + GetParam().problem)));
}

// Most cases break the range or type of one field. Zero is refused for the scale, while the fields
// that "must not be negative" are tested with values below zero. In the mask, layer 9 is accepted
// and only 40 is named. The gun case breaks a rule between fields: isGun is valid in itself but
// calls for a projectile or a particleDamage. A misspelt name is reported instead of being
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponContentErrors,
    ::testing::Values(
        BadFieldCase{"negative damage", R"({"damageAmount": -1})", "damageAmount: must not be negative"},
        BadFieldCase{"damage as text", R"({"damageAmount": "ten"})", "damageAmount: expected"},
        BadFieldCase{"unknown damage type", R"({"damageType": "Water"})", "damageType"},
        BadFieldCase{"negative radius", R"({"collisionRadius": -0.1})",
                     "collisionRadius: must not be negative"},
        BadFieldCase{"mask layer out of range", R"({"enemyCollisionMask": [9, 40]})",
                     "enemyCollisionMask: layer 40 is not in 0..31"},
        BadFieldCase{"negative weapon type", R"({"weaponType": -1})", "weaponType: must not be negative"},
        BadFieldCase{"zero scale", R"({"equippedScale": 0})", "equippedScale: must be above 0"},
        BadFieldCase{"gun without projectile", R"({"isGun": true})",
                     "projectile: a gun needs the template of its projectile, or a particleDamage"},
        BadFieldCase{"negative magazine", R"({"baseAmmoCount": -2})", "baseAmmoCount: must not be negative"},
        BadFieldCase{"negative reload time", R"({"reloadTime": -1})", "reloadTime: must not be negative"},
        BadFieldCase{"negative shield share", R"({"shieldHealthPercentFromOwner": -0.5})",
                     "shieldHealthPercentFromOwner: must not be negative"},
        BadFieldCase{"misspelt field", R"({"damageAmout": 12})", "damageAmout"}),
    test::ByName{});

// A whole weapon template as the arsenal writes them, with its references inside the tree and to other
// templates.
TEST(WeaponContent, ATemplateFillsEveryFieldAndItsReferences) {
  // The order of the locals matters: they are destroyed in reverse, so the scene goes before the
  // database whose templates its weapon points to, and the directory goes last.
  test::TempDir dir;
  // The JSON uses three kinds of reference: names of children such as "Tip", names of other
  // templates such as "Sparks", and "." for the object that holds the component.
  test::WriteContentFiles(dir.Path(), {{"templates/effects/Sparks.json", R"({"name": "Sparks"})"},
                                       {"templates/effects/Slug.json", R"({"name": "Slug"})"},
                                       {"templates/items/Ballista Model.json", R"({
    "components": [
      {"type": "ItemWeapon", "damageAmount": 14, "damageType": "Frost", "collisionPoints": ["Tip", "Tail"],
       "collisionRadius": 0.2, "playerCollisionMask": [8], "enemyCollisionMask": [9, 10], "weaponType": 2,
       "noAmmoWeaponType": 1, "impactEffect": "Sparks", "equippedPosition": [0, 0.1, 0],
       "equippedRotation": [0, 90, 0], "equippedScale": 1.5, "isGun": true, "gunMeeleDamageFactor": 0.5,
       "projectile": "Slug", "projectileSpawnPoint": "Tip", "disableOnEquipped": ["Cover"], "persistent": true,
       "isShield": false, "shieldHealthPercentFromOwner": 0.4, "baseAmmoCount": 3, "reloadTime": 1.5},
      {"type": "BallistaShootingAnimation", "itemWeapon": ".", "reloadTime": 0.2}
    ],
    "children": [{"name": "Tip"}, {"name": "Tail"}, {"name": "Cover"}]})"}});
  const assets::ContentDatabase content(Registry(), dir.Path());
  Scene scene;
  Object& object = scene.Instantiate(content.Get<assets::TemplateAsset>("Ballista Model"));
  const auto* weapon = object.GetComponent<ItemWeapon>();
  ASSERT_NE(weapon, nullptr);
  // Floats are compared exactly, as no arithmetic is done on them: the JSON decimal must give the
  // same float as the literal here.
  EXPECT_EQ(weapon->damageAmount, 14.f);
  EXPECT_EQ(weapon->damageType, DamageType::Frost);
  ASSERT_EQ(weapon->collisionPoints.size(), 2u);
  // The second entry must be "Tail", which shows that the list keeps the order of the JSON.
  EXPECT_EQ(weapon->collisionPoints[1]->GetObject().Name(), "Tail");
  EXPECT_EQ(weapon->collisionRadius, 0.2f);
  EXPECT_EQ(weapon->playerCollisionMask, physics::LayerMask::Only(8));
  EXPECT_EQ(weapon->enemyCollisionMask, physics::LayerMask::Of({9, 10}));
  EXPECT_EQ(weapon->weaponType, 2);
  EXPECT_EQ(weapon->noAmmoWeaponType, 1);
  // Compares addresses: the weapon must point at the database's own template and not at a copy,
  // and Get must return the same object on every call.
  EXPECT_EQ(weapon->impactEffect, &content.Get<assets::TemplateAsset>("Sparks"));
  EXPECT_EQ(weapon->projectile, &content.Get<assets::TemplateAsset>("Slug"));
  // "Tip" is named both as a collision point and as the spawn point, and both must resolve to the
  // same transform of this instance.
  EXPECT_EQ(weapon->projectileSpawnPoint, weapon->collisionPoints[0]);
  EXPECT_EQ(weapon->equippedRotation, glm::vec3(0.f, 90.f, 0.f));
  EXPECT_EQ(weapon->equippedScale, 1.5f);
  EXPECT_TRUE(weapon->isGun);
  EXPECT_EQ(weapon->gunMeeleDamageFactor, 0.5f);
  ASSERT_EQ(weapon->disableOnEquipped.size(), 1u);
  EXPECT_EQ(weapon->disableOnEquipped[0]->Name(), "Cover");
  EXPECT_TRUE(weapon->persistent);
  EXPECT_EQ(weapon->shieldHealthPercentFromOwner, 0.4f);
  EXPECT_EQ(weapon->baseAmmoCount, 3);
  EXPECT_EQ(weapon->reloadTime, 1.5f);
  const auto* ballista = object.GetComponent<BallistaShootingAnimation>();
  ASSERT_NE(ballista, nullptr);
  EXPECT_EQ(ballista->itemWeapon, weapon);
  // Both components have a field called reloadTime. The weapon's 1.5 and this 0.2 show that the
  // values do not mix.
  EXPECT_EQ(ballista->reloadTime, 0.2f);
}

// The counterpart of the "gun without projectile" error: a particleDamage satisfies the same rule.
TEST(WeaponContent, AGunStreamingParticlesNeedsNoProjectile) {
  test::TempDir dir;
  test::WriteContentFiles(dir.Path(), {{"templates/items/Flamer Model.json", R"({
    "components": [{"type": "ItemWeapon", "isGun": true, "particleDamage": "Jet", "baseAmmoCount": 3}],
    "children": [{"name": "Jet", "components": [{"type": "ParticleSystem"},
                                          {"type": "ParticleDamage", "collisionParticles": "Jet"}]}]})"}});
  // Comparing with an empty list, rather than only checking for emptiness, prints the unexpected
  // problem lines when the test fails.
  EXPECT_EQ(test::LoadProblemLines(Registry(), dir.Path()), std::vector<std::string>{});
  const assets::ContentDatabase content(Registry(), dir.Path());
  Scene scene;
  // The particle damage's collision joins the physics world.
  physics::PhysicsWorld::Attach(scene);
  Object& object = scene.Instantiate(content.Get<assets::TemplateAsset>("Flamer Model"));
  const auto* weapon = object.GetComponent<ItemWeapon>();
  ASSERT_NE(weapon, nullptr);
  ASSERT_NE(weapon->particleDamage, nullptr);
  // The reference must lead to the component on this instance's own child, the first and only one.
  EXPECT_EQ(&weapon->particleDamage->GetObject(), &object.GetTransform().GetChild(0).GetObject());
}

}  // namespace
}  // namespace fl

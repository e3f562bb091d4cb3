/*
 * Checks how projectiles and particle weapons are read from JSON templates: good files must fill
 * the components' fields, and bad ones must be reported at the field at fault. The tests write
 * files into a temporary directory, or copy the game's effect templates there, and open a content
 * database over it. Loaded templates are instantiated into the combat scene and their components
 * inspected, and one shipped bullet is also fired to see its effect land. The bad field table
 * skips the scene and only compares the problem lines that loading yields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/template_asset.hpp"
#include "engine/core/math.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/particle_system_content.hpp"
#include "game/combat/combat_content.hpp"
#include "game/combat/frost_damage_effect.hpp"
#include "game/combat/projectile_content.hpp"
#include "game/merge/merge_content.hpp"
#include "tests/game_combat/projectile_fixture.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Serves the bad field table, which needs only the projectile and particle system types. The
// fixture below keeps a wider registry of its own.
assets::ContentRegistry Registry() {
  return test::RegistryOf({RegisterProjectileContent, RegisterParticleSystemContent});
}

// A shot with every field, its burst, and a flamethrower whose jet is a child.
constexpr const char* kShot = R"({"components": [{"type": "RaycastProjectile", "playerLayer": [3, 8],
  "enemyLayer": [9], "speed": 14, "radius": 0.08, "gravity": 2.5, "explosionVFX": "Burst",
  "damageEffect": "Burst"}]})";
// Stands in for both the explosion and the damage effect, since those fields only need the name of
// a template that exists.
constexpr const char* kBurst = R"({"components": [{"type": "ParticleSystem", "looping": false}]})";
// The collisionParticles field names a child of the same template, so it can be resolved only
// together with the children.
constexpr const char* kFlamethrower = R"({"components": [{"type": "ParticleDamage", "playerWeapon": true,
  "damageTag": "Fire", "collisionParticles": "Jet", "damageEffect": "Burst", "damageType": "Fire",
  "damage": 2.5}], "children": [{"name": "Jet", "components": [{"type": "ParticleSystem"}]}]})";

class ProjectileContent : public test::CombatFixture {
 protected:
  // Replaces the database, which is null until one of the two load methods has run. Instantiate
  // and Template therefore need a load first, and template references taken from an earlier load
  // must not be used after another.
  void Load(std::map<std::string, std::string> files) {
    test::WriteContentFiles(dir_.Path(), files);
    content_ = std::make_unique<assets::ContentDatabase>(registry_, dir_.Path());
  }
  // The game's own effect templates.
  void LoadShipped() {
    test::CopySourceContent(dir_.Path(), {"templates/effects"});
    content_ = std::make_unique<assets::ContentDatabase>(registry_, dir_.Path());
  }
  Object& Instantiate(const char* name) {
    return scene.Instantiate(content_->Get<assets::TemplateAsset>(name));
  }
  const assets::TemplateAsset& Template(const char* name) const {
    return content_->Get<assets::TemplateAsset>(name);
  }

 private:
  // Members are destroyed in reverse order, so the database goes before the registry and the
  // directory it was built from. Keep this order.
  test::TempDir dir_;
  assets::ContentRegistry registry_ =
      test::RegistryOf({RegisterCombatContent, RegisterParticleSystemContent, RegisterMergeContent});
  std::unique_ptr<assets::ContentDatabase> content_;
};

// The layer list [3, 8] becomes one mask with both bits. The template fields are compared by
// address, so they have to refer to the database's own asset and not to an equal copy.
TEST_F(ProjectileContent, AShotReadsEveryField) {
  Load({{"templates/Shot.json", kShot}, {"templates/Burst.json", kBurst}});
  const auto& projectile = *Instantiate("Shot").GetComponent<RaycastProjectile>();
  EXPECT_EQ(projectile.playerLayer, physics::LayerMask::Of({3, 8}));
  EXPECT_EQ(projectile.enemyLayer, physics::LayerMask::Only(9));
  EXPECT_FLOAT_EQ(projectile.speed, 14.f);
  EXPECT_FLOAT_EQ(projectile.radius, 0.08f);
  EXPECT_FLOAT_EQ(projectile.gravity, 2.5f);
  EXPECT_EQ(projectile.explosionVFX, &Template("Burst"));
  EXPECT_EQ(projectile.damageEffect, &Template("Burst"));
}

TEST_F(ProjectileContent, AParticleWeaponReadsEveryField) {
  Load({{"templates/Flamethrower.json", kFlamethrower}, {"templates/Burst.json", kBurst}});
  Object& weapon = Instantiate("Flamethrower");
  const auto& damage = *weapon.GetComponent<ParticleDamage>();
  EXPECT_TRUE(damage.playerWeapon);
  EXPECT_EQ(damage.damageTag, "Fire");
  // The name has to lead to the particle system of this very instance, not to the one in the
  // template.
  EXPECT_EQ(damage.collisionParticles,
            weapon.GetTransform().GetChild(0).GetObject().GetComponent<ParticleSystem>());
  EXPECT_EQ(damage.damageEffect, &Template("Burst"));
  EXPECT_EQ(damage.damageType, DamageType::Fire);
  EXPECT_FLOAT_EQ(damage.damage, 2.5f);
}

TEST_F(ProjectileContent, TheShippedBulletsFlyAlikeAndTheFrostBulletFreezesWhatItHits) {
  LoadShipped();
  // Both shipped bullets must agree in flight and burst, so a change to one file alone fails here
  // under that bullet's name.
  for (const char* name : {"Bullet", "Frost Bullet"}) {
    SCOPED_TRACE(name);
    const auto* projectile = Instantiate(name).GetComponent<RaycastProjectile>();
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(projectile->playerLayer, physics::LayerMask::Only(kPlayerLayer));
    EXPECT_EQ(projectile->enemyLayer, physics::LayerMask::Only(kEnemyLayer));
    EXPECT_FLOAT_EQ(projectile->speed, 14.f);
    EXPECT_FLOAT_EQ(projectile->radius, 0.08f);
    EXPECT_EQ(projectile->explosionVFX, &Template("Bullet Burst"));
  }
  Object& shot = scene.Instantiate(Template("Frost Bullet"), {0.f, 1.f, 0.5f}, math::Identity());
  // Fired from z 0.5 for the player's side at 14 m/s. The loop allows 30 frames, half a second or
  // about 7 m of flight, and ends early at the first record.
  shot.GetComponent<RaycastProjectile>()->Setup(true, 10.f);
  for (int i = 0; i < 30 && records.empty(); ++i) scene.RunFrame();
  ASSERT_EQ(records, (std::vector<std::string>{"EnemyDamage", "EnemyImpact"}));
  // The effect is looked up below the enemy's object, which shows that it was attached to the
  // character hit and not left with the shot.
  const auto* frost = enemy->GetObject().GetComponentInChildren<FrostDamageEffect>();
  ASSERT_NE(frost, nullptr);
  EXPECT_TRUE(frost->IsRunning());
  EXPECT_EQ(frost->Target(), enemy);
}

// The component and fields texts are pasted into a JSON template, so fields has to hold complete
// members without a trailing comma.
struct BadFieldCase {
  const char* name;
  const char* component;
  const char* fields;
  const char* problem;
};
void PrintTo(const BadFieldCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "component", c.component, "fields", c.fields, "problem", c.problem);
}

class BadField : public ::testing::TestWithParam<BadFieldCase> {};

// For the first row the component becomes {"type": "RaycastProjectile", "speed": 0}. A child
// called Jet with a particle system is added in each case, so rows that name it fail only at the
// field they are about.
TEST_P(BadField, IsReportedAtItsField) {
  const BadFieldCase& c = GetParam();
  test::TempDir dir;
  test::WriteContentFiles(
      dir.Path(), {{"templates/Thing.json", std::string(R"({"components": [{"type": ")") + c.component +
                                                "\", " + c.fields + R"(}], "children": [{"name": "Jet",
                              "components": [{"type": "ParticleSystem"}]}]})"}});
  // One matching line is enough and the text may be part of it, so further problems or a file name
  // in front do not break the test.
  EXPECT_THAT(test::LoadProblemLines(Registry(), dir.Path()),
              ::testing::Contains(::testing::HasSubstr(c.problem)));
}

// Some rows fix the whole message, others only the path of the field and leave the wording open.
// In the layer row 9 is valid and 40 is not, so the message has to name the entry at fault. The
// row with only damage shows that collisionParticles is required.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadField,
    ::testing::Values(
        BadFieldCase{"a shot without speed", "RaycastProjectile", R"("speed": 0)",
                     "components[0].speed: must be above 0"},
        BadFieldCase{"a negative radius", "RaycastProjectile", R"("radius": -0.1)",
                     "components[0].radius: must not be negative"},
        BadFieldCase{"a layer out of range", "RaycastProjectile", R"("enemyLayer": [9, 40])",
                     "components[0].enemyLayer: layer 40 is not in 0..31"},
        BadFieldCase{"layers that are no list", "RaycastProjectile", R"("playerLayer": 8)",
                     "components[0].playerLayer"},
        BadFieldCase{"an unknown burst", "RaycastProjectile", R"("explosionVFX": "Nowhere")",
                     "components[0].explosionVFX"},
        BadFieldCase{"an unknown effect", "RaycastProjectile", R"("damageEffect": "Nowhere")",
                     "components[0].damageEffect"},
        BadFieldCase{"particles not named", "ParticleDamage", R"("damage": 1)",
                     "components[0].collisionParticles"},
        BadFieldCase{
            "an unknown damage type", "ParticleDamage", R"("collisionParticles": "Jet", "damageType": "Ice")",
            "components[0].damageType: expected one of \"Default\", \"Fire\", \"Frost\", \"Electric\""},
        BadFieldCase{"negative damage", "ParticleDamage", R"("collisionParticles": "Jet", "damage": -1)",
                     "components[0].damage: must not be negative"},
        BadFieldCase{"a misspelt field", "ParticleDamage", R"("collisionParticles": "Jet", "damageTags": "")",
                     "components[0].damageTags"}),
    test::ByName{});

}  // namespace
}  // namespace fl

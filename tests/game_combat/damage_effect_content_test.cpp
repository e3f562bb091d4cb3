/*
 * Checks how JSON templates turn into damage effect, damage processor, death trigger and hit
 * feedback components. Each test fills a temporary directory with content and loads it through the
 * same registry. The bad-field cases read the problem lines of that load, while the other tests
 * build a ContentDatabase, instantiate templates into a Scene and compare component members. The
 * scene is declared after the directory, registry and database, so it is destroyed before them and
 * its objects never outlive the assets they came from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/content_database.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/particle_system_content.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/characters_content.hpp"
#include "game/combat/damage_effect_content.hpp"
#include "game/combat/damage_effect_death_trigger.hpp"
#include "game/combat/damage_feedback.hpp"
#include "game/combat/damage_processor_disable_damage_effect.hpp"
#include "game/combat/damage_processor_multiplier.hpp"
#include "game/combat/fire_damage_effect.hpp"
#include "game/combat/frost_damage_effect.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Particle system content is registered beside the damage effects because the templates here also
// hold ParticleSystem components, and DamageFeedback and DamageEffectDeathTrigger refer to them.
assets::ContentRegistry Registry() {
  return test::RegistryOf({RegisterDamageEffectContent, RegisterParticleSystemContent});
}

// One component with a single wrong field, and the text its report must contain. The problem is
// matched as a substring, so a case that gives just a path such as "components[0].blendType" pins
// where the fault is reported and leaves the wording free.
struct BadFieldCase {
  const char* name;
  const char* component;  // the JSON of the template's one component
  const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFieldCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadFieldCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "component", c.component, "problem", c.problem);
}

class BadEffectField : public ::testing::TestWithParam<BadFieldCase> {};

// The template holds a single component, which is why the expected paths start at components[0].
TEST_P(BadEffectField, IsReportedAtItsField) {
  test::TempDir dir;
  // The component is spliced into the array as it stands, giving for the first case {"components":
  // [{"type": "FireDamageEffect", "duration": 0}]}. A case must therefore be one complete JSON
  // object.
  test::WriteContentFiles(dir.Path(), {{"templates/Effect.json",
                                        std::string(R"({"components": [)") + GetParam().component + "]}"}});
  // One matching line is enough, so further problems reported by the same load do not fail the
  // case. The "Effect.json: " prefix ties the path to the file it was found in.
  EXPECT_THAT(test::LoadProblemLines(Registry(), dir.Path()),
              ::testing::Contains(::testing::HasSubstr(std::string("Effect.json: ") + GetParam().problem)));
}

// Two kinds of lower bound are covered: "must be above 0" is probed with 0 itself, and "must not
// be negative" with -1 or -2. The last case shows that an unknown key is reported under its own
// name instead of being ignored.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadEffectField,
    ::testing::Values(
        BadFieldCase{"a burn without duration", R"({"type": "FireDamageEffect", "duration": 0})",
                     "components[0].duration: must be above 0"},
        BadFieldCase{"an unknown blend", R"({"type": "FireDamageEffect", "blendType": "Sometimes"})",
                     "components[0].blendType"},
        BadFieldCase{"an unknown damage type", R"({"type": "FireDamageEffect", "damageType": "Water"})",
                     "components[0].damageType"},
        BadFieldCase{"negative start damage", R"({"type": "FireDamageEffect", "startDamage": -1})",
                     "components[0].startDamage: must not be negative"},
        BadFieldCase{"a freeze that stops time", R"({"type": "FrostDamageEffect", "timeMultiplier": 0})",
                     "components[0].timeMultiplier: must be above 0"},
        BadFieldCase{"a multiplier of an unknown type",
                     R"({"type": "DamageProcessorMultiplier", "damageType": "Poison"})",
                     "components[0].damageType"},
        BadFieldCase{"a negative disable time",
                     R"({"type": "DamageProcessorDisableDamageEffect", "duration": -2})",
                     "components[0].duration: must not be negative"},
        BadFieldCase{"a death trigger without a tag",
                     R"({"type": "DamageEffectDeathTrigger", "damageEffectTag": ""})",
                     "components[0].damageEffectTag: must name the tag"},
        BadFieldCase{"a negative death delay", R"({"type": "DamageEffectDeathTrigger", "deathDelay": -1})",
                     "components[0].deathDelay: must not be negative"},
        BadFieldCase{"hit particles that name no template",
                     R"({"type": "DamageFeedback", "damageParticles": "Nothing"})",
                     "components[0].damageParticles"},
        BadFieldCase{"a misspelt field", R"({"type": "FireDamageEffect", "damagePerSec": 3})",
                     "components[0].damagePerSec"}),
    test::ByName{});

// A template with every field set reads each one into its member.
TEST(DamageEffectContent, ReadsEveryField) {
  test::TempDir dir;
  // The child "Cloak" is named twice by the death trigger: deactivatingObjects wants the object
  // itself, deathParticles the ParticleSystem on it. One name thus has to resolve to two different
  // types. Sparks is a separate template because damageParticles refers to an asset, not to a
  // child.
  test::WriteContentFiles(dir.Path(),
                          {{"templates/Sparks.json", R"({"components": [{"type": "ParticleSystem"}]})"},
                           {"templates/Fighter.json", R"({
    "components": [
      {"type": "FireDamageEffect", "duration": 2, "blendType": "Additive", "applyOnBlend": false,
       "startDamage": 12, "damagePerSecond": 3, "damageTag": "Burn", "damageType": "Fire"},
      {"type": "FrostDamageEffect", "timeMultiplier": 0.5, "blendType": "Off"},
      {"type": "DamageProcessorMultiplier", "damageMultiplier": 3, "damageType": "Frost"},
      {"type": "DamageProcessorDisableDamageEffect", "damageType": "Electric", "duration": 4},
      {"type": "DamageEffectDeathTrigger", "damageEffectTag": "Burn", "isEnemy": true, "trigger": "Melt",
       "deathDelay": 1.5, "deactivatingObjects": ["Cloak"], "deathParticles": "Cloak",
       "deactivatingCollider": null},
      {"type": "DamageFeedback", "isEnemy": true, "damageParticles": "Sparks",
       "damageParticlesRotation": [-90, 0, 0], "ignoreDamageTags": ["Burn"]}
    ],
    "children": [{"name": "Cloak", "components": [{"type": "ParticleSystem"}]}]})"}});
  const assets::ContentRegistry registry = Registry();
  const assets::ContentDatabase content(registry, dir.Path());
  Scene scene;
  Object& root = scene.Instantiate(content.Get<assets::TemplateAsset>("Fighter"));

  const auto& fire = *root.GetComponent<FireDamageEffect>();
  EXPECT_FLOAT_EQ(fire.duration, 2.f);
  EXPECT_EQ(fire.blendType, BlendType::Additive);
  EXPECT_FALSE(fire.applyOnBlend);
  EXPECT_FLOAT_EQ(fire.startDamage, 12.f);
  EXPECT_FLOAT_EQ(fire.damagePerSecond, 3.f);
  EXPECT_EQ(fire.damageTag, "Burn");
  EXPECT_EQ(fire.GetDamageType(), DamageType::Fire);
  // The start damage plus the rate over the whole duration: 12 + 3 * 2 = 18.
  EXPECT_FLOAT_EQ(fire.TotalDamage(), 18.f);

  const auto& frost = *root.GetComponent<FrostDamageEffect>();
  EXPECT_FLOAT_EQ(frost.timeMultiplier, 0.5f);
  EXPECT_EQ(frost.blendType, BlendType::Off);

  const auto& multiplier = *root.GetComponent<DamageProcessorMultiplier>();
  EXPECT_FLOAT_EQ(multiplier.damageMultiplier, 3.f);
  EXPECT_EQ(multiplier.damageType, DamageType::Frost);

  const auto& disable = *root.GetComponent<DamageProcessorDisableDamageEffect>();
  EXPECT_EQ(disable.damageType, DamageType::Electric);
  EXPECT_FLOAT_EQ(disable.duration, 4.f);

  // The first child of the instance is the Cloak. The references are compared with this object by
  // address, so they must point into the instantiated copy and not at anything belonging to the
  // template.
  Object& cloak = root.GetTransform().GetChild(0).GetObject();
  const auto& trigger = *root.GetComponent<DamageEffectDeathTrigger>();
  EXPECT_EQ(trigger.damageEffectTag, "Burn");
  EXPECT_TRUE(trigger.isEnemy);
  EXPECT_EQ(trigger.trigger, "Melt");
  EXPECT_FLOAT_EQ(trigger.deathDelay, 1.5f);
  EXPECT_EQ(trigger.deactivatingObjects, std::vector<Object*>{&cloak});
  EXPECT_EQ(trigger.deathParticles, cloak.GetComponent<ParticleSystem>());

  const auto& feedback = *root.GetComponent<DamageFeedback>();
  EXPECT_TRUE(feedback.isEnemy);
  // Compared by address: the reference must be the very asset that the database hands out for
  // "Sparks".
  EXPECT_EQ(feedback.damageParticles, &content.Get<assets::TemplateAsset>("Sparks"));
  EXPECT_EQ(feedback.damageParticlesRotation, glm::vec3(-90.f, 0.f, 0.f));
  EXPECT_EQ(feedback.ignoreDamageTags, std::vector<std::string>{"Burn"});
}

// The shipped burning, freezing and spark templates load and carry what their users expect.
TEST(DamageEffectContent, ShippedEffectTemplates) {
  test::TempDir dir;
  // The test reads the real source content, so changing the numbers or blend mode of these
  // templates means changing the expectations below as well.
  test::CopySourceContent(dir.Path(), {},
                          {"templates/effects/Burning.json", "templates/effects/Freezing.json",
                           "templates/effects/Hit Sparks.json", "templates/effects/Impact Sparks.json"});
  const assets::ContentRegistry registry = Registry();
  const assets::ContentDatabase content(registry, dir.Path());
  Scene scene;
  Object& burning = scene.Instantiate(content.Get<assets::TemplateAsset>("Burning"));
  const auto* fire = burning.GetComponent<FireDamageEffect>();
  // An assertion rather than an expectation, because the lines below dereference the pointer.
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->GetDamageType(), DamageType::Fire);
  // 10 at once and 4 a second for 5 s; a burn caught again only lasts longer, so a flame jet touching a
  // target every step does not deal the start again each step.
  EXPECT_FLOAT_EQ(fire->TotalDamage(), 30.f);
  EXPECT_EQ(fire->blendType, BlendType::IncreaseLifeTime);
  EXPECT_FALSE(fire->applyOnBlend);
  // The particles may sit on a child of the effect, so the whole hierarchy is searched and at
  // least one system must turn up.
  EXPECT_FALSE(burning.GetComponentsInChildren<ParticleSystem>().empty());

  Object& freezing = scene.Instantiate(content.Get<assets::TemplateAsset>("Freezing"));
  ASSERT_NE(freezing.GetComponent<FrostDamageEffect>(), nullptr);
  EXPECT_FALSE(freezing.GetComponentsInChildren<ParticleSystem>().empty());

  for (const char* sparks : {"Hit Sparks", "Impact Sparks"}) {
    Object& burst = scene.Instantiate(content.Get<assets::TemplateAsset>(sparks));
    for (ParticleSystem* system : burst.GetComponentsInChildren<ParticleSystem>()) {
      // Sparks are a single burst for one hit; a looping system would go on emitting after it. The
      // template name is added to the message because both templates share this check.
      EXPECT_FALSE(system->settings.looping) << sparks;
    }
  }
}

}  // namespace
}  // namespace fl

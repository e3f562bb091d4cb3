/*
 * Checks that equipment parts written as JSON load into components with the right values, and that
 * bad values are reported at the field that holds them. Each test writes small template files into
 * a temporary directory and loads them with a registry that knows the equipment content. Good
 * files are instantiated in a scene and their components inspected; for bad ones the loader's
 * problem lines are searched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/content_database.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/scene/scene.hpp"
#include "game/combat/equipment_content.hpp"
#include "game/combat/equipper.hpp"
#include "game/combat/healthkit.hpp"
#include "game/combat/item_equip_effect.hpp"
#include "game/combat/item_medkit.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {
namespace {

// Built on first use and shared by the tests here. Being static, it outlives the content databases
// made from it.
const assets::ContentRegistry& Registry() {
  static const assets::ContentRegistry registry = RegistryOf({RegisterEquipmentContent});
  return registry;
}

TEST(EquipmentContent, ReadsHandsAndItemParts) {
  TempDir dir;
  // A template is later fetched by its file name without folder and extension, so
  // "templates/Hero.json" is "Hero". Glow is empty because it is needed merely as something for
  // the medkit's effect to refer to.
  WriteContentFiles(dir.Path(), {{"templates/Hero.json", R"({
                        "components": [{"type": "Equipper", "playerEquip": true, "oneHandedPivot": "Right Hand",
                                        "shieldPivot": "Left Hand", "smoothDuration": 0.5}],
                        "children": [{"name": "Right Hand"}, {"name": "Left Hand"}]})"},
                                 {"templates/Glow.json", R"({"components": []})"},
                                 {"templates/Kit.json", R"({
                        "components": [{"type": "ItemMedkit", "healthAddPercents": 0.25, "effectTemplate": "Glow"},
                                       {"type": "Healthkit", "healthAmount": 20},
                                       {"type": "ItemEquipEffect", "delay": 0.5, "triggerOnce": true,
                                        "enableObjects": ["Sparks"]}],
                        "children": [{"name": "Sparks"}]})"}});
  // Declared before the scene, so the templates are still there while the scene's objects are
  // being destroyed.
  const assets::ContentDatabase content(Registry(), dir.Path());
  Scene scene;

  Object& hero = scene.Instantiate(content.Get<assets::TemplateAsset>("Hero"));
  const auto* equipper = hero.GetComponent<Equipper>();
  ASSERT_NE(equipper, nullptr);
  EXPECT_TRUE(equipper->playerEquip);
  // The hand is given by name in the file and must resolve to the child of this very instance,
  // hence the comparison of pointers.
  EXPECT_EQ(equipper->oneHandedPivot, hero.GetTransform().Find("Right Hand"));
  EXPECT_EQ(equipper->shieldPivot, hero.GetTransform().Find("Left Hand"));
  EXPECT_FLOAT_EQ(equipper->smoothDuration, 0.5f);

  Object& kit = scene.Instantiate(content.Get<assets::TemplateAsset>("Kit"));
  const auto* medkit = kit.GetComponent<ItemMedkit>();
  ASSERT_NE(medkit, nullptr);
  EXPECT_FLOAT_EQ(medkit->healthAddPercents, 0.25f);
  // A template reference, unlike a child reference, points to the shared asset in the database and
  // not to a copy.
  EXPECT_EQ(medkit->effectTemplate, &content.Get<assets::TemplateAsset>("Glow"));
  EXPECT_FLOAT_EQ(kit.GetComponent<Healthkit>()->healthAmount, 20.f);
  const auto* effect = kit.GetComponent<ItemEquipEffect>();
  EXPECT_FLOAT_EQ(effect->delay, 0.5f);
  EXPECT_TRUE(effect->triggerOnce);
  // Names in the list become objects inside the instantiated kit, in a list of exactly one entry.
  EXPECT_EQ(effect->enableObjects, std::vector<Object*>{&kit.GetTransform().Find("Sparks")->GetObject()});
}

// `component` is the JSON of a single component, and `problem` is the text expected right after
// the file name. Rows giving just a field path leave the wording of the message open.
struct BadFieldCase {
  const char* name;
  const char* component;
  const char* problem;
};
void PrintTo(const BadFieldCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "component", c.component, "problem", c.problem);
}

class BadEquipmentField : public ::testing::TestWithParam<BadFieldCase> {};

// The component is spliced in as the sole entry of the array, so its paths begin with
// components[0]. The child "Hand" gives rows a valid pivot to name, which leaves the other field
// as the one at fault.
TEST_P(BadEquipmentField, IsReportedAtItsField) {
  TempDir dir;
  WriteContentFiles(dir.Path(),
                    {{"templates/Item.json", std::string(R"({"components": [)") + GetParam().component +
                                                 R"(], "children": [{"name": "Hand"}]})"}});
  // One matching line is enough, so further problems reported for the same file do not fail the
  // test.
  EXPECT_THAT(
      LoadProblemLines(Registry(), dir.Path()),
      ::testing::Contains(::testing::HasSubstr(std::string("templates/Item.json: ") + GetParam().problem)));
}

// The row with smoothDuration -1 expects "templates/Item.json: components[0].smoothDuration: must
// not be negative". Bounds are tested from outside: 1.5 is above the medkit's limit of 1. The last
// row shows that an unknown field is reported and not silently ignored.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadEquipmentField,
    ::testing::Values(BadFieldCase{"equipper without a weapon hand", R"({"type": "Equipper"})",
                                   "components[0].oneHandedPivot"},
                      BadFieldCase{"negative flight time",
                                   R"({"type": "Equipper", "oneHandedPivot": "Hand", "smoothDuration": -1})",
                                   "components[0].smoothDuration: must not be negative"},
                      BadFieldCase{"medkit above full health",
                                   R"({"type": "ItemMedkit", "healthAddPercents": 1.5})",
                                   "components[0].healthAddPercents: must lie between 0 and 1"},
                      BadFieldCase{"medkit effect that is no template",
                                   R"({"type": "ItemMedkit", "effectTemplate": "Nowhere"})",
                                   "components[0].effectTemplate"},
                      BadFieldCase{"negative healthkit", R"({"type": "Healthkit", "healthAmount": -5})",
                                   "components[0].healthAmount: must not be negative"},
                      BadFieldCase{"negative effect delay", R"({"type": "ItemEquipEffect", "delay": -0.1})",
                                   "components[0].delay: must not be negative"},
                      BadFieldCase{"misspelt particles",
                                   R"({"type": "ItemEquipEffect", "playPartciles": "Hand"})",
                                   "components[0].playPartciles"}),
    ByName{});

}  // namespace
}  // namespace fl::test

/*
 * Describes to a ContentRegistry how the sample asset kinds and components are read from content,
 * and locates the sample folder. Each registration pairs a name used in content with a reader that
 * binds field names to struct members. The tests register first and then build a ContentDatabase
 * from the registry and the folder.
 */
#include "tests/engine_assets/test_content.hpp"

#include "engine/assets/field_reader.hpp"
#include "tests/support/source_dir.hpp"

namespace fl::test {

void RegisterTestContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<Item>("items", [](Item& item, assets::FieldReader& fields) {
    fields.Required("id", item.id);
    fields.Required("title", item.title);
    fields.Optional("color", item.color);
    fields.Optional("tags", item.tags);
    // An item may refer to another of its own kind, so this reference can point at an asset that
    // is itself still to be read.
    fields.Optional("upgradesTo", item.upgradesTo);
  });
  registry.RegisterAssetKind<Recipe>("recipes", [](Recipe& recipe, assets::FieldReader& fields) {
    fields.Required("first", recipe.first);
    fields.Required("second", recipe.second);
    fields.Required("result", recipe.result);
    fields.Optional("counts", recipe.counts);
  });
  registry.RegisterComponent<Collider>("Collider", [](Collider& collider, assets::FieldReader& fields) {
    fields.Optional("radius", collider.radius);
  });
  // damageSeenInAwake and tipSeenInAwake are left out on purpose: Awake fills them, and content
  // has no say in them.
  registry.RegisterComponent<Weapon>("Weapon", [](Weapon& weapon, assets::FieldReader& fields) {
    fields.Required("damage", weapon.damage);
    fields.Optional("material", weapon.material);
    fields.Optional("tip", weapon.tip);
    fields.Optional("grip", weapon.grip);
  });
  registry.RegisterComponent<Wielder>("Wielder", [](Wielder& wielder, assets::FieldReader& fields) {
    fields.Required("weapon", wielder.weapon);
    fields.Optional("hand", wielder.hand);
    fields.Optional("body", wielder.body);
  });
  // These two take nothing from content, so they are registered without a reader.
  registry.RegisterComponent<ScoreInstaller>("ScoreInstaller");
  registry.RegisterComponent<ScoreReader>("ScoreReader");
}

std::filesystem::path SampleContent() {
  return fl::test::SourceDir() / "tests/engine_assets/data/content";
}

}  // namespace fl::test

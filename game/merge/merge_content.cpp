/*
 * Describes to the content registry how the merge game's assets and components are read from data.
 * Each field table ties a name in the data to a class member and to the checks its value must
 * pass; list fields reuse the table of their entry type. The tables are function-local statics,
 * built on first use and then shared, and RegisterMergeContent hands them over under a folder or a
 * component name. Rules about a single object sit in its own table, while rules that span recipes,
 * items and the progression sit in the database's table.
 */
#include "game/merge/merge_content.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "engine/scene/object.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/content_components.hpp"
#include "game/merge/elements_progression.hpp"
#include "game/merge/field_rules.hpp"
#include "game/merge/item_auto_upgrade.hpp"
#include "game/merge/item_camera_renderer.hpp"
#include "game/merge/item_craft.hpp"
#include "game/merge/items_factory.hpp"
#include "game/merge/lootbox.hpp"
#include "game/merge/merge_field_content.hpp"
#include "game/merge/merge_installer.hpp"
#include "game/merge/merge_result.hpp"
#include "game/merge/not_used_item_save_service.hpp"
#include "game/merge/primitive_mesh_renderer.hpp"
#include "game/merge/receipt_object.hpp"
#include "game/merge/receipts_database.hpp"

namespace fl {

namespace {

using assets::AssetRef;
using assets::FieldReader;
using assets::FieldSet;
using assets::TemplateAsset;

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// For index 2 of "receipts" this gives the field's path followed by [2], so a problem points at
// the entry and not at the whole list.
std::string Indexed(FieldReader& fields, std::string_view name, std::size_t index) {
  return fields.FieldPath(name) + "[" + std::to_string(index) + "]";
}

const FieldSet<ItemObject>& ItemObjectFields() {
  // A Check passes when its function returns true; otherwise its text describes the problem.
  // Required catches a missing itemName, and the check after it catches one that is present but
  // empty. The table reference depends on another field, autoUpgrade, so a check over the whole
  // item enforces it.
  static const FieldSet<ItemObject> fields =
      FieldSet<ItemObject>()
          .Required("itemName", &ItemObject::itemName)
          .Check(
              "itemName", [](const ItemObject& item) { return !item.itemName.empty(); }, "must not be empty")
          .Optional("equipable", &ItemObject::equipable)
          .Ref<TemplateAsset>("itemTemplate", &ItemObject::itemTemplate, true)
          .Enum("rarity", &ItemObject::rarity,
                {{"Default", ItemRarity::Default},
                 {"Rare", ItemRarity::Rare},
                 {"Epic", ItemRarity::Epic},
                 {"Legendary", ItemRarity::Legendary}})
          .Optional("autoUpgrade", &ItemObject::autoUpgrade)
          .Ref<ItemAutoUpgrade>("itemAutoUpgrade", &ItemObject::itemAutoUpgrade)
          // An upgrading kind needs its table.
          .Check(
              "itemAutoUpgrade",
              [](const ItemObject& item) { return !item.autoUpgrade || item.itemAutoUpgrade; },
              "missing required field");
  return fields;
}

void ReadItemObject(ItemObject& item, FieldReader& fields) {
  // The name comes from the file, not from a field: a path ending in sword.json gives "sword". It
  // is separate from itemName and is the one that error messages quote, in the checks below as
  // well as in the factory and the preview.
  item.name = std::filesystem::path(fields.File()).stem().string();
  ItemObjectFields().Read(item, fields);
}

const FieldSet<ReceiptObject>& ReceiptFields() {
  // No check forbids the same kind for item1 and item2. That is a recipe for two equal items, for
  // which the factory hands out two copies.
  static const FieldSet<ReceiptObject> fields = FieldSet<ReceiptObject>()
                                                    .Ref<ItemObject>("item1", &ReceiptObject::item1, true)
                                                    .Ref<ItemObject>("item2", &ReceiptObject::item2, true)
                                                    .Ref<ItemObject>("result", &ReceiptObject::result, true)
                                                    .Optional("badResult", &ReceiptObject::badResult);
  return fields;
}

const FieldSet<UpgradeLevel>& UpgradeLevelFields() {
  // The rimMax check looks at both thresholds, so it has to follow the two fields it compares.
  // Equal values pass; a rimMin of 0.4 with a rimMax of 0.3 does not. When only one of them is
  // given, it is compared with the other's default.
  static const FieldSet<UpgradeLevel> fields =
      FieldSet<UpgradeLevel>()
          .Optional("damageBonusPercent", &UpgradeLevel::damageBonusPercent)
          .Check(
              "damageBonusPercent", [](const UpgradeLevel& level) { return level.damageBonusPercent >= 0.f; },
              "must not be negative")
          .Required("rimColor", &UpgradeLevel::rimColor)
          .Optional("rimMin", &UpgradeLevel::rimMin)
          .Optional("rimMax", &UpgradeLevel::rimMax)
          .Check(
              "rimMax", [](const UpgradeLevel& level) { return level.rimMax >= level.rimMin; },
              "must not be below rimMin")
          .Optional("trailColors", &UpgradeLevel::trailColors);
  return fields;
}

const FieldSet<ItemAutoUpgrade>& UpgradeTableFields() {
  // An empty table would make Get throw for every index, level 0 included, so it is refused while
  // the data is read.
  static const FieldSet<ItemAutoUpgrade> fields =
      FieldSet<ItemAutoUpgrade>()
          .List("upgradeLevels", &ItemAutoUpgrade::upgradeLevels, UpgradeLevelFields(), true)
          .Check(
              "upgradeLevels", [](const ItemAutoUpgrade& table) { return !table.upgradeLevels.empty(); },
              "needs at least one level");
  return fields;
}

const FieldSet<ElementProgressionInfo>& ProgressionEntryFields() {
  // The check on progressPerLevel does not look at isAvailableAlways, so an explicit 0 is refused
  // for an element that is available from the start too.
  static const FieldSet<ElementProgressionInfo> fields =
      FieldSet<ElementProgressionInfo>()
          .Ref<ItemObject>("element", &ElementProgressionInfo::element, true)
          .Optional("progressPerLevel", &ElementProgressionInfo::progressPerLevel)
          .Check(
              "progressPerLevel",
              [](const ElementProgressionInfo& info) { return info.progressPerLevel > 0.f; },
              "must be above 0, or the element never unlocks")
          .Optional("isAvailableAlways", &ElementProgressionInfo::isAvailableAlways);
  return fields;
}

using ProgressionBroken = FieldSet<ElementsProgression>::Broken;

std::vector<ProgressionBroken> ElementsListedTwice(const ElementsProgression& progression) {
  // Each entry pairs a place inside the field, such as [2], with a message. An empty list means
  // the check passed.
  std::vector<ProgressionBroken> broken;
  for (std::size_t i = 0; i < progression.elementsInfos.size(); ++i) {
    // Has to be a reference: the comparison below is by address, and a local copy would never
    // match the entry that FindProgression returns.
    const ElementProgressionInfo& info = progression.elementsInfos[i];
    // An entry is a repeat when looking up its element leads to a different entry. For A, B, A
    // with the lookup of A giving entry 0, entry 2 is reported.
    if (info.element && progression.FindProgression(info.element) != &info)
      broken.push_back({"[" + std::to_string(i) + "]", "the element is listed twice"});
  }
  return broken;
}

// Without such an element a new player could have nothing available, and the factory's pair draws
// throw when the list of available elements is empty.
bool AnyElementFromStart(const ElementsProgression& progression) {
  for (const ElementProgressionInfo& info : progression.elementsInfos) {
    if (info.isAvailableAlways) return true;
  }
  // Reached for an empty list as well, so a progression without entries fails this check.
  return false;
}

const FieldSet<ElementsProgression>& ProgressionFields() {
  // The two checks on elementsInfos differ in form: CheckEach reports every repeated entry with
  // its index, while Check gives one verdict on the whole list.
  static const FieldSet<ElementsProgression> fields =
      FieldSet<ElementsProgression>()
          .List("elementsInfos", &ElementsProgression::elementsInfos, ProgressionEntryFields(), true)
          .CheckEach("elementsInfos", ElementsListedTwice)
          .Check("elementsInfos", AnyElementFromStart,
                 "at least one element must be available from the start");
  return fields;
}

using DatabaseBroken = FieldSet<ReceiptsDatabase>::Broken;

// Only elements unlock through the progression.
std::vector<DatabaseBroken> EquipableInProgression(const ReceiptsDatabase& database) {
  std::vector<DatabaseBroken> broken;
  const ElementsProgression* progression = database.elementsProgression;
  // Without a progression there is nothing to compare, so this check adds no problem of its own.
  if (!progression) return broken;
  for (std::size_t i = 0; i < progression->elementsInfos.size(); ++i) {
    const ItemObject* element = progression->elementsInfos[i].element;
    // The place is left empty because the index belongs to the progression's list, not to a field
    // of the database; the message carries the entry number instead.
    if (element && element->equipable)
      broken.push_back({"", "entry " + std::to_string(i) + ", " + Quoted(element->name) +
                                ", is equipable: only elements unlock"});
  }
  return broken;
}

// Every element a recipe needs must unlock some time.
std::vector<DatabaseBroken> ElementsWithoutProgression(const ReceiptsDatabase& database) {
  std::vector<DatabaseBroken> broken;
  const ElementsProgression* progression = database.elementsProgression;
  if (!progression) return broken;
  for (std::size_t i = 0; i < database.receipts.size(); ++i) {
    const ReceiptObject* receipt = database.receipts[i];
    // ReadRecipes keeps a null for a reference without a recipe. Skipping it here, rather than
    // dropping it there, keeps `i` equal to the index in the data.
    if (!receipt) continue;
    for (const ItemObject* part : {receipt->item1, receipt->item2}) {
      // Only ingredients are looked up, not the recipe's result. Equipable ingredients are exempt,
      // since EquipableInProgression forbids them an entry.
      if (part && !part->equipable && !progression->FindProgression(part))
        broken.push_back({"[" + std::to_string(i) + "]",
                          "the element " + Quoted(part->name) + " has no entry in the element progression"});
    }
  }
  return broken;
}

// The recipes by asset name; a recipe listed twice is reported by its name, which the recipe itself does not
// keep.
void ReadRecipes(ReceiptsDatabase& database, FieldReader& fields) {
  // The references are read into a local list because they carry the asset names needed for the
  // messages; the database itself keeps plain pointers.
  std::vector<AssetRef<ReceiptObject>> refs;
  fields.Required("receipts", refs);
  std::set<const ReceiptObject*> seen;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    // Every entry is stored, nulls and repeats included, so positions in the database match those
    // in the data.
    database.receipts.push_back(refs[i].Get());
    // insert().second is false when the recipe is already in the set, so for A, B, A entry 2 is
    // reported. Null references are left out first, or two of them would count as the same recipe.
    if (refs[i] && !seen.insert(refs[i].Get()).second)
      fields.ProblemAt(Indexed(fields, "receipts", i), Quoted(refs[i].Name()) + " is listed twice");
  }
}

// The recipe checks run when the database's template is built, after every asset was read, so they see
// whole recipes.
const FieldSet<ReceiptsDatabase>& ReceiptsDatabaseFields() {
  // Both cross-checks live here because the database is where the recipes and the progression
  // meet; neither a recipe nor the progression refers to the other.
  static const FieldSet<ReceiptsDatabase> fields =
      FieldSet<ReceiptsDatabase>()
          .Custom("receipts", ReadRecipes, {})
          .Ref<ElementsProgression>("elementsProgression", &ReceiptsDatabase::elementsProgression, true)
          .CheckEach("elementsProgression", EquipableInProgression)
          .CheckEach("receipts", ElementsWithoutProgression);
  return fields;
}

using Chance = ItemsFactory::SpawnItemsChance;

const FieldSet<Chance>& ChanceFields() {
  // A count of 0 is allowed and is the way to make a draw give nothing: the part left over by the
  // chances gives 1, not 0.
  static const FieldSet<Chance> fields =
      FieldSet<Chance>()
          .Optional("count", &Chance::count)
          .Check(
              "count", [](const Chance& entry) { return entry.count >= 0; }, "must not be negative")
          .Optional("chance", &Chance::chance)
          .Check(
              "chance", [](const Chance& entry) { return entry.chance >= 0.f && entry.chance <= 1.f; },
              "must be in 0..1");
  return fields;
}

// Past the sum the draw falls back to one; a table summing above 1 hides its last entries.
bool ChancesAddUp(const std::vector<Chance>& chances) {
  // The small margin absorbs float rounding: ten entries of 0.1 can add up to slightly more than 1
  // and must still pass. Two entries of 0.6 fail, since the second would only get the range from
  // 0.6 to 1. A sum below 1 is fine; three entries of 0.33 leave about 0.01 to the fallback.
  float total = 0.f;
  for (const Chance& entry : chances) total += entry.chance;
  return total <= 1.0001f;
}

// Adds one chance list together with its sum check, so both lists of the factory follow the same
// rules. The member pointer is captured by value because the check is kept in a static table and
// runs long after this call has returned.
void Chances(FieldSet<ItemsFactory>& fields, const char* name, std::vector<Chance> ItemsFactory::*member) {
  fields.List(name, member, ChanceFields(), true)
      .Check(
          name, [member](const ItemsFactory& factory) { return ChancesAddUp(factory.*member); },
          "the chances add up to more than 1");
}

const FieldSet<ItemsFactory>& ItemsFactoryFields() {
  // Built in a lambda that runs once, because Chances takes an existing table by reference and
  // cannot be part of a chained initializer.
  static const FieldSet<ItemsFactory> fields = [] {
    FieldSet<ItemsFactory> fields;
    Chances(fields, "spawnItemsChances", &ItemsFactory::spawnItemsChances);
    Chances(fields, "spawnLootboxesChances", &ItemsFactory::spawnLootboxesChances);
    fields.Ref<TemplateAsset>("lootboxTemplate", &ItemsFactory::lootboxTemplate, true)
        .Optional("itemsSpawnedRotation", &ItemsFactory::itemsSpawnedRotation)
        .Ref<ElementsProgression>("elementsProgression", &ItemsFactory::elementsProgression, true);
    return fields;
  }();
  return fields;
}

// The state dump shows each merge item's kind and upgrade level (counted from 0; the tile's label shows it
// plus one).
const FieldSet<ItemCraft>& ItemCraftFields() {
  // Dumped follows the field it marks, so its position in the chain matters: itemObject is shown
  // as "kind". When autoUpgradeRenderers or trail is left out, ItemCraft::Awake searches the
  // item's tree for it. Renderers named in the template are taken as given, and Awake then does
  // not prepare their materials for the rim light.
  static const FieldSet<ItemCraft> fields =
      FieldSet<ItemCraft>()
          .Ref<ItemObject>("itemObject", &ItemCraft::itemObject, true)
          .Dumped("kind")
          .Optional("cellScale", &ItemCraft::cellScale)
          .Check(
              "cellScale", [](const ItemCraft& craft) { return craft.cellScale > 0.f; }, "must be above 0")
          .Optional("level", &ItemCraft::level)
          .Check(
              "level", [](const ItemCraft& craft) { return craft.level >= 0; }, "must not be negative")
          .Dumped()
          .Optional("tileLocalPosition", &ItemCraft::tileLocalPosition)
          .Optional("autoUpgradeRenderers", &ItemCraft::autoUpgradeRenderers)
          .Optional("trail", &ItemCraft::trail);
  return fields;
}

// A primitive mesh's look; the renderer builds its mesh from it.
struct PrimitiveLook {
  using Shape = PrimitiveMeshRenderer::Shape;
  // size and color must come from the data, so their defaults last only until the read; unlit may
  // be left out and then stays false.
  Shape shape = Shape::Box;
  glm::vec3 size{1.f};
  Color color = Color::White;
  bool unlit = false;
};

const FieldSet<PrimitiveLook>& PrimitiveLookFields() {
  using Shape = PrimitiveLook::Shape;
  // All three sides are checked whatever the shape, so a Sphere with size (1, 0, 1) is refused
  // too.
  static const FieldSet<PrimitiveLook> fields =
      FieldSet<PrimitiveLook>()
          .Enum("shape", &PrimitiveLook::shape,
                {{"Box", Shape::Box},
                 {"Sphere", Shape::Sphere},
                 {"Capsule", Shape::Capsule},
                 {"Cylinder", Shape::Cylinder},
                 {"Cone", Shape::Cone}},
                true)
          .Required("size", &PrimitiveLook::size)
          .Check(
              "size",
              [](const PrimitiveLook& look) {
                return look.size.x > 0.f && look.size.y > 0.f && look.size.z > 0.f;
              },
              "every side must be above 0")
          .Required("color", &PrimitiveLook::color)
          .Optional("unlit", &PrimitiveLook::unlit);
  return fields;
}

void ReadPrimitive(PrimitiveMeshRenderer& renderer, FieldReader& fields) {
  // Build takes all the values in one call, so the fields are collected in a temporary first and
  // the renderer is touched once, after the read.
  PrimitiveLook look;
  PrimitiveLookFields().Read(look, fields);
  renderer.Build(look.shape, look.size, look.color, look.unlit);
}

const FieldSet<ItemTrail>& ItemTrailFields() {
  // The colours are read and written through the getter and setter, so values from data take the
  // same route as SetColors calls from code; the other fields are plain members.
  static const FieldSet<ItemTrail> fields =
      FieldSet<ItemTrail>()
          .Optional("time", &ItemTrail::time)
          .Optional("startWidth", &ItemTrail::startWidth)
          .Optional("endWidth", &ItemTrail::endWidth)
          .Property<std::vector<Color>>("colors", &ItemTrail::Colors, &ItemTrail::SetColors);
  return fields;
}

const FieldSet<MergeLabel>& MergeLabelFields() {
  // fontSize and color go through their accessors, while worldUnitsPerPixel is written straight
  // into the member.
  static const FieldSet<MergeLabel> fields =
      FieldSet<MergeLabel>()
          .Property<float>("fontSize", &MergeLabel::FontSize, &MergeLabel::SetFontSize)
          .Property<Color>("color", &MergeLabel::GetColor, &MergeLabel::SetColor)
          .Optional("worldUnitsPerPixel", &MergeLabel::worldUnitsPerPixel);
  return fields;
}

using PhrasesBroken = FieldSet<MergeResult>::Broken;

void Phrases(FieldSet<MergeResult>& fields, const char* name, std::vector<std::string> MergeResult::*member) {
  // Two rules with different reach: the list needs at least one entry, and no entry may be an
  // empty text. A list of "Nice" and "" passes the first and is reported at [1] by the second.
  // Both lambdas copy the member pointer, since they outlive this call.
  fields.Required(name, member)
      .Check(
          name, [member](const MergeResult& result) { return !(result.*member).empty(); },
          "needs at least one phrase")
      .CheckEach(name, [member](const MergeResult& result) {
        std::vector<PhrasesBroken> broken;
        const std::vector<std::string>& phrases = result.*member;
        for (std::size_t i = 0; i < phrases.size(); ++i) {
          if (phrases[i].empty())
            broken.push_back({"[" + std::to_string(i) + "]", "a phrase must not be empty"});
        }
        return broken;
      });
}

const FieldSet<MergeResult>& MergeResultFields() {
  // The helpers take the table by reference, hence the lambda, as in ItemsFactoryFields.
  static const FieldSet<MergeResult> fields = [] {
    FieldSet<MergeResult> fields;
    fields.Required("text", &MergeResult::text);
    Phrases(fields, "goodResult", &MergeResult::goodResult);
    Phrases(fields, "badResult", &MergeResult::badResult);
    field_rules::Positive(fields, "lifeTime", &MergeResult::lifeTime);
    return fields;
  }();
  return fields;
}

const FieldSet<ItemCameraRenderer>& ItemCameraRendererFields() {
  // Requiring itemPivot brings the problem up while the data is read; otherwise it would first
  // show as the exception Render throws without a pivot.
  static const FieldSet<ItemCameraRenderer> fields = [] {
    FieldSet<ItemCameraRenderer> fields;
    fields.Required("itemPivot", &ItemCameraRenderer::itemPivot);
    field_rules::Layer(fields, "layer", &ItemCameraRenderer::layer, true);
    return fields;
  }();
  return fields;
}

const FieldSet<MergeInstaller>& MergeInstallerFields() {
  // The installer, the database and the factory each hold their own elementsProgression reference,
  // so switching to another progression means changing all three in the data.
  static const FieldSet<MergeInstaller> fields = FieldSet<MergeInstaller>().Ref<ElementsProgression>(
      "elementsProgression", &MergeInstaller::elementsProgression, true);
  return fields;
}

}  // namespace

// Assets are registered by folder and components by name. The component names are what the data
// uses and need not equal the class name, as "PrimitiveMesh" shows, so changing one of these
// strings breaks the data that uses it.
void RegisterMergeContent(assets::ContentRegistry& registry) {
  // Registered with a function instead of a table, because the item's name has to be taken from
  // the file before the fields are read.
  registry.RegisterAssetKind<ItemObject>(std::string(kMergeItemsFolder), ReadItemObject);
  registry.RegisterAssetKind<ReceiptObject>(std::string(kRecipesFolder), ReceiptFields());
  registry.RegisterAssetKind<ItemAutoUpgrade>(std::string(kUpgradeTablesFolder), UpgradeTableFields());
  registry.RegisterAssetKind<ElementsProgression>(std::string(kElementProgressionsFolder),
                                                  ProgressionFields());
  registry.RegisterComponent<ItemCraft>("ItemCraft", ItemCraftFields());
  registry.RegisterComponent<PrimitiveMeshRenderer>("PrimitiveMesh", ReadPrimitive);
  registry.RegisterComponent<ItemTrail>("ItemTrail", ItemTrailFields());
  registry.RegisterComponent<MergeLabel>("MergeLabel", MergeLabelFields());
  registry.RegisterComponent<MergeResult>("MergeResult", MergeResultFields());
  // Registered without a table: the pair a lootbox holds is assigned at run time through
  // SetSavedPair, not read from data.
  registry.RegisterComponent<Lootbox>("Lootbox");
  registry.RegisterComponent<ReceiptsDatabase>("ReceiptsDatabase", ReceiptsDatabaseFields());
  registry.RegisterComponent<ItemsFactory>("ItemsFactory", ItemsFactoryFields());
  registry.RegisterComponent<NotUsedItemSaveService>("NotUsedItemSaveService");
  registry.RegisterComponent<ItemCameraRenderer>("ItemCameraRenderer", ItemCameraRendererFields());
  registry.RegisterComponent<MergeInstaller>("MergeInstaller", MergeInstallerFields());
  // Passes the same registry on, so a single call to RegisterMergeContent also covers the field's
  // content.
  RegisterMergeFieldContent(registry);
}

}  // namespace fl

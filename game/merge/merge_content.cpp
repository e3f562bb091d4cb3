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

std::string Indexed(FieldReader& fields, std::string_view name, std::size_t index) {
  return fields.FieldPath(name) + "[" + std::to_string(index) + "]";
}

template <class T>
std::vector<AssetRef<T>> ReadRefs(FieldReader& fields, std::string_view name) {
  std::vector<AssetRef<T>> refs;
  fields.Required(name, refs);
  return refs;
}

void ReadItemObject(ItemObject& item, FieldReader& fields) {
  item.name = std::filesystem::path(fields.File()).stem().string();
  if (fields.Required("itemName", item.itemName) && item.itemName.empty())
    fields.Problem("itemName", "must not be empty");
  fields.Optional("equipable", item.equipable);
  fields.Ref<TemplateAsset>("itemTemplate", item.itemTemplate, true);
  fields.Enum("rarity", item.rarity,
              {{"Default", ItemRarity::Default},
               {"Rare", ItemRarity::Rare},
               {"Epic", ItemRarity::Epic},
               {"Legendary", ItemRarity::Legendary}},
              false);
  fields.Optional("autoUpgrade", item.autoUpgrade);
  fields.Ref<ItemAutoUpgrade>("itemAutoUpgrade", item.itemAutoUpgrade, item.autoUpgrade);
}

const FieldSet<ReceiptObject>& ReceiptFields() {
  static const FieldSet<ReceiptObject> fields = FieldSet<ReceiptObject>()
                                                    .Ref<ItemObject>("item1", &ReceiptObject::item1, true)
                                                    .Ref<ItemObject>("item2", &ReceiptObject::item2, true)
                                                    .Ref<ItemObject>("result", &ReceiptObject::result, true)
                                                    .Optional("badResult", &ReceiptObject::badResult);
  return fields;
}

void ReadUpgradeLevel(UpgradeLevel& level, FieldReader& fields) {
  if (fields.Optional("damageBonusPercent", level.damageBonusPercent) && level.damageBonusPercent < 0.f)
    fields.Problem("damageBonusPercent", "must not be negative");
  fields.Required("rimColor", level.rimColor);
  fields.Optional("rimMin", level.rimMin);
  if (fields.Optional("rimMax", level.rimMax) && level.rimMax < level.rimMin)
    fields.Problem("rimMax", "must not be below rimMin");
  fields.Optional("trailColors", level.trailColors);
}

void ReadUpgradeTable(ItemAutoUpgrade& table, FieldReader& fields) {
  if (fields.Required("upgradeLevels", table.upgradeLevels, ReadUpgradeLevel) && table.upgradeLevels.empty())
    fields.Problem("upgradeLevels", "needs at least one level");
}

const FieldSet<ElementProgressionInfo>& ProgressionEntryFields() {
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

void ReadProgressionEntry(ElementProgressionInfo& info, FieldReader& fields) {
  ProgressionEntryFields().Read(info, fields);
}

void ReadProgression(ElementsProgression& progression, FieldReader& fields) {
  fields.Required("elementsInfos", progression.elementsInfos, ReadProgressionEntry);
  bool anyFromStart = false;
  for (std::size_t i = 0; i < progression.elementsInfos.size(); ++i) {
    const ElementProgressionInfo& info = progression.elementsInfos[i];
    anyFromStart = anyFromStart || info.isAvailableAlways;
    if (info.element && progression.FindProgression(info.element) != &info)
      fields.ProblemAt(Indexed(fields, "elementsInfos", i), "the element is listed twice");
  }
  if (!anyFromStart) fields.Problem("elementsInfos", "at least one element must be available from the start");
}

// Runs when the database's template is built, after every asset was read, so it sees whole recipes.
void CheckRecipes(ReceiptsDatabase& database, FieldReader& fields) {
  const ElementsProgression* progression = database.elementsProgression;
  if (!progression) return;
  for (std::size_t i = 0; i < progression->elementsInfos.size(); ++i) {
    const ItemObject* element = progression->elementsInfos[i].element;
    if (element && element->equipable)
      fields.Problem("elementsProgression", "entry " + std::to_string(i) + ", " + Quoted(element->name) +
                                                ", is equipable: only elements unlock");
  }
  for (std::size_t i = 0; i < database.receipts.size(); ++i) {
    const ReceiptObject* receipt = database.receipts[i];
    if (!receipt) continue;
    for (const ItemObject* part : {receipt->item1, receipt->item2}) {
      if (part && !part->equipable && !progression->FindProgression(part))
        fields.ProblemAt(Indexed(fields, "receipts", i),
                         "the element " + Quoted(part->name) + " has no entry in the element progression");
    }
  }
}

void ReadReceiptsDatabase(ReceiptsDatabase& database, FieldReader& fields) {
  const auto refs = ReadRefs<ReceiptObject>(fields, "receipts");
  std::set<const ReceiptObject*> seen;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    database.receipts.push_back(refs[i].Get());
    if (refs[i] && !seen.insert(refs[i].Get()).second)
      fields.ProblemAt(Indexed(fields, "receipts", i), Quoted(refs[i].Name()) + " is listed twice");
  }
  fields.Ref<ElementsProgression>("elementsProgression", database.elementsProgression, true);
  CheckRecipes(database, fields);
}

void ReadChance(ItemsFactory::SpawnItemsChance& entry, FieldReader& fields) {
  if (fields.Optional("count", entry.count) && entry.count < 0)
    fields.Problem("count", "must not be negative");
  if (fields.Optional("chance", entry.chance) && (entry.chance < 0.f || entry.chance > 1.f))
    fields.Problem("chance", "must be in 0..1");
}

void ReadChances(FieldReader& fields, std::string_view name,
                 std::vector<ItemsFactory::SpawnItemsChance>& out) {
  if (!fields.Required(name, out, ReadChance)) return;
  float total = 0.f;
  for (const auto& entry : out) total += entry.chance;
  // Past the sum the draw falls back to one; a table summing above 1 hides its last entries.
  if (total > 1.0001f) fields.Problem(name, "the chances add up to more than 1");
}

void ReadItemsFactory(ItemsFactory& factory, FieldReader& fields) {
  ReadChances(fields, "spawnItemsChances", factory.spawnItemsChances);
  ReadChances(fields, "spawnLootboxesChances", factory.spawnLootboxesChances);
  fields.Ref<TemplateAsset>("lootboxTemplate", factory.lootboxTemplate, true);
  fields.Optional("itemsSpawnedRotation", factory.itemsSpawnedRotation);
  fields.Ref<ElementsProgression>("elementsProgression", factory.elementsProgression, true);
}

// The state dump shows each merge item's kind and upgrade level (counted from 0; the tile's label shows it
// plus one).
const FieldSet<ItemCraft>& ItemCraftFields() {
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

void ReadPrimitive(PrimitiveMeshRenderer& renderer, FieldReader& fields) {
  using Shape = PrimitiveMeshRenderer::Shape;
  Shape shape = Shape::Box;
  glm::vec3 size(1.f);
  Color color = Color::White;
  bool unlit = false;
  fields.Enum("shape", shape,
              {{"Box", Shape::Box},
               {"Sphere", Shape::Sphere},
               {"Capsule", Shape::Capsule},
               {"Cylinder", Shape::Cylinder},
               {"Cone", Shape::Cone}});
  if (fields.Required("size", size) && (size.x <= 0.f || size.y <= 0.f || size.z <= 0.f))
    fields.Problem("size", "every side must be above 0");
  fields.Required("color", color);
  fields.Optional("unlit", unlit);
  renderer.Build(shape, size, color, unlit);
}

void ReadTrail(ItemTrail& trail, FieldReader& fields) {
  fields.Optional("time", trail.time);
  fields.Optional("startWidth", trail.startWidth);
  fields.Optional("endWidth", trail.endWidth);
  std::vector<Color> colors;
  if (fields.Optional("colors", colors)) trail.SetColors(std::move(colors));
}

void ReadMergeLabel(MergeLabel& label, FieldReader& fields) {
  float fontSize = label.FontSize();
  Color color = label.GetColor();
  if (fields.Optional("fontSize", fontSize)) label.SetFontSize(fontSize);
  if (fields.Optional("color", color)) label.SetColor(color);
  fields.Optional("worldUnitsPerPixel", label.worldUnitsPerPixel);
}

void ReadPhrases(FieldReader& fields, std::string_view name, std::vector<std::string>& out) {
  if (!fields.Required(name, out)) return;
  if (out.empty()) fields.Problem(name, "needs at least one phrase");
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i].empty()) fields.ProblemAt(Indexed(fields, name, i), "a phrase must not be empty");
  }
}

void ReadMergeResult(MergeResult& result, FieldReader& fields) {
  fields.Required("text", result.text);
  ReadPhrases(fields, "goodResult", result.goodResult);
  ReadPhrases(fields, "badResult", result.badResult);
  if (fields.Optional("lifeTime", result.lifeTime) && result.lifeTime <= 0.f)
    fields.Problem("lifeTime", "must be above 0");
}

void ReadItemCameraRenderer(ItemCameraRenderer& renderer, FieldReader& fields) {
  fields.Required("itemPivot", renderer.itemPivot);
  if (fields.Required("layer", renderer.layer) &&
      (renderer.layer < 0 || renderer.layer >= Object::kLayerCount))
    fields.Problem("layer", "must be a layer from 0 to " + std::to_string(Object::kLayerCount - 1));
}

}  // namespace

void RegisterMergeContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<ItemObject>(std::string(kMergeItemsFolder), ReadItemObject);
  registry.RegisterAssetKind<ReceiptObject>(std::string(kRecipesFolder), ReceiptFields());
  registry.RegisterAssetKind<ItemAutoUpgrade>(std::string(kUpgradeTablesFolder), ReadUpgradeTable);
  registry.RegisterAssetKind<ElementsProgression>(std::string(kElementProgressionsFolder), ReadProgression);
  registry.RegisterComponent<ItemCraft>("ItemCraft", ItemCraftFields());
  registry.RegisterComponent<PrimitiveMeshRenderer>("PrimitiveMesh", ReadPrimitive);
  registry.RegisterComponent<ItemTrail>("ItemTrail", ReadTrail);
  registry.RegisterComponent<MergeLabel>("MergeLabel", ReadMergeLabel);
  registry.RegisterComponent<MergeResult>("MergeResult", ReadMergeResult);
  registry.RegisterComponent<Lootbox>("Lootbox");
  registry.RegisterComponent<ReceiptsDatabase>("ReceiptsDatabase", ReadReceiptsDatabase);
  registry.RegisterComponent<ItemsFactory>("ItemsFactory", ReadItemsFactory);
  registry.RegisterComponent<NotUsedItemSaveService>("NotUsedItemSaveService");
  registry.RegisterComponent<ItemCameraRenderer>("ItemCameraRenderer", ReadItemCameraRenderer);
  registry.RegisterComponent<MergeInstaller>(
      "MergeInstaller", [](MergeInstaller& installer, FieldReader& fields) {
        fields.Ref<ElementsProgression>("elementsProgression", installer.elementsProgression, true);
      });
  RegisterMergeFieldContent(registry);
}

}  // namespace fl

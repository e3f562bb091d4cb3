#include "game/items/item_content.hpp"

#include "game/items/item_content_checks.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "game/items/inventory_events_service.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/items/items_database.hpp"
#include "game/items/presets_installer.hpp"

namespace fl {

namespace {

using assets::FieldReader;
using Behaviour = std::shared_ptr<const ItemArchetypeBehaviour>;

Behaviour ReadCardData(FieldReader& fields) {
  IconType iconType = IconType::Undefined;
  ItemIcon cardIcon;
  Color cardColor = Color::White;
  fields.Enum("iconType", iconType, {{"Half", IconType::Half}, {"Full", IconType::Full}});
  fields.Required("cardIcon", cardIcon);
  fields.Optional("cardColor", cardColor);
  return std::make_shared<ItemCardData>(iconType, std::move(cardIcon), cardColor);
}

Behaviour ReadSkillContainer(FieldReader& fields) {
  std::string skill;
  if (fields.Required("skillAsset", skill)) {
    const auto& skills = KnownSkillNames();
    if (std::find(skills.begin(), skills.end(), skill) == skills.end()) {
      std::string names;
      for (std::string_view known : skills)
        names += (names.empty() ? "\"" : ", \"") + std::string(known) + "\"";
      fields.Problem("skillAsset", "unknown skill \"" + skill + "\" (one of " + names + ")");
    }
  }
  return std::make_shared<ItemSkillContainer>(std::move(skill));
}

Behaviour ReadDropChance(FieldReader& fields) {
  float chance = 0.f;
  if (fields.Required("dropChance", chance) && chance < 0.f)
    fields.Problem("dropChance", "must not be negative");
  return std::make_shared<ItemDropChance>(chance);
}

enum class BehaviourKind { CardData, SkillContainer, DropChance };

void ReadBehaviour(Behaviour& out, FieldReader& fields) {
  BehaviourKind kind{};
  if (!fields.Enum("type", kind,
                   {{"ItemCardData", BehaviourKind::CardData},
                    {"ItemSkillContainer", BehaviourKind::SkillContainer},
                    {"ItemDropChance", BehaviourKind::DropChance}})) {
    return;
  }
  switch (kind) {
    case BehaviourKind::CardData:
      out = ReadCardData(fields);
      break;
    case BehaviourKind::SkillContainer:
      out = ReadSkillContainer(fields);
      break;
    case BehaviourKind::DropChance:
      out = ReadDropChance(fields);
      break;
  }
}

void ReadArchetype(InventoryItemArchetype& archetype, FieldReader& fields) {
  using StackType = InventoryItemArchetype::StackType;
  InventoryItemArchetype::Definition definition;
  fields.Optional("isAbstract", definition.isAbstract);
  // Grouping kinds never show up as cards, so only concrete kinds need an icon.
  if (definition.isAbstract) {
    fields.Optional("uiIcon", definition.uiIcon);
  } else {
    fields.Required("uiIcon", definition.uiIcon);
  }
  fields.Optional("dropObject", definition.dropObject);
  fields.Optional("parentArchetypes", definition.parentArchetypes);
  if (fields.Required("archetypeId", definition.archetypeId) &&
      !InventoryItemArchetype::IsValidId(definition.archetypeId)) {
    fields.Problem("archetypeId", "must be in " + std::to_string(InventoryItemArchetype::kMinId) + ".." +
                                      std::to_string(InventoryItemArchetype::kMaxId) + ", found " +
                                      std::to_string(definition.archetypeId) +
                                      " (forgeline content assign-ids gives new kinds their id)");
  }
  fields.Enum("stackType", definition.stackType,
              {{"SINGLE", StackType::SINGLE}, {"STACKABLE", StackType::STACKABLE}}, false);
  fields.Optional("behaviours", definition.behaviours, ReadBehaviour);
  archetype = InventoryItemArchetype(std::move(definition));
}

void ReadDatabase(ItemsDatabase& database, FieldReader& fields) {
  std::vector<ItemsDatabase::Entry> archetypes;
  fields.Required("archetypes", archetypes);
  for (std::size_t i = 0; i < archetypes.size(); ++i) {
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      if (archetypes[i] && archetypes[i] == archetypes[earlier]) {
        fields.ProblemAt(fields.FieldPath("archetypes") + "[" + std::to_string(i) + "]",
                         "\"" + archetypes[i].Name() + "\" is listed twice (also archetypes[" +
                             std::to_string(earlier) + "])");
        break;
      }
    }
  }
  database = ItemsDatabase(std::move(archetypes));
}

}  // namespace

const std::vector<std::string_view>& KnownSkillNames() {
  static const std::vector<std::string_view> names = {"Asteroid", "Tornado",     "Ice Prison",
                                                      "Rage",     "Super Speed", "Eye Laser"};
  return names;
}

void RegisterItemContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<InventoryItemArchetype>(std::string(kItemArchetypesFolder), ReadArchetype);
  registry.RegisterAssetKind<ItemsDatabase>(std::string(kItemDatabasesFolder), ReadDatabase);
  registry.RegisterComponent<InventoryEventsService>(
      "InventoryEventsService", [](InventoryEventsService& service, FieldReader& fields) {
        fields.Required("skillArchetype", service.skillArchetype);
      });
  registry.RegisterComponent<PresetsInstaller>("PresetsInstaller",
                                               [](PresetsInstaller& installer, FieldReader& fields) {
                                                 fields.Required("itemsDatabase", installer.itemsDatabase);
                                               });
  registry.AddContentCheck(CheckItemsContent);
}

}  // namespace fl

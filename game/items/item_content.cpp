/*
 * Describes how item kinds, item databases and two components are read from content, and registers
 * them under their folders or names. Each description is a function-local static, built on first
 * use and then shared. The readers fill a plain struct of fields through its description, which
 * also holds the checks, and then build the finished object from that struct. An item kind's
 * behaviours nest one level deeper: ReadArchetype's description calls ReadBehaviour, which picks
 * the description that fits the entry's type.
 */
#include "game/items/item_content.hpp"

#include "game/items/item_content_checks.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/field_set.hpp"
#include "game/items/inventory_events_service.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/items/items_database.hpp"
#include "game/items/presets_installer.hpp"

namespace fl {

namespace {

using assets::FieldReader;
using assets::FieldSet;
using Behaviour = std::shared_ptr<const ItemArchetypeBehaviour>;

// Behaviours are fixed once made, so each is read into its content fields first and made from them.
template <class Fields, class Made>
Behaviour Make(const FieldSet<Fields>& description, FieldReader& fields, Made made) {
  // The fields start from their struct's defaults, and made is called whatever Read found, so it
  // has to cope with fields still at those defaults.
  Fields read;
  description.Read(read, fields);
  return made(std::move(read));
}

struct CardDataFields {
  IconType iconType = IconType::Undefined;
  ItemIcon cardIcon;
  Color cardColor = Color::White;
};

// Only "Half" and "Full" can be written in content. Undefined has no spelling here; it is just the
// value the field holds until one is read.
const FieldSet<CardDataFields>& CardDataDescription() {
  static const FieldSet<CardDataFields> fields =
      FieldSet<CardDataFields>()
          .Enum("iconType", &CardDataFields::iconType, {{"Half", IconType::Half}, {"Full", IconType::Full}},
                true)
          .Required("cardIcon", &CardDataFields::cardIcon)
          .Optional("cardColor", &CardDataFields::cardColor);
  return fields;
}

struct SkillContainerFields {
  std::string skillAsset;
};

// Returns an empty list when the name is known. Otherwise it returns one problem that lists the
// accepted names, so a misspelling can be corrected from the message alone. The comparison is
// exact, so "rage" does not match "Rage".
std::vector<FieldSet<SkillContainerFields>::Broken> UnknownSkill(const SkillContainerFields& container) {
  const auto& skills = KnownSkillNames();
  if (std::find(skills.begin(), skills.end(), container.skillAsset) != skills.end()) return {};
  std::string names;
  // The first name gets only an opening quote and later ones a comma before it, giving "Asteroid",
  // "Tornado" and so on.
  for (std::string_view known : skills) names += (names.empty() ? "\"" : ", \"") + std::string(known) + "\"";
  return {{"", "unknown skill \"" + container.skillAsset + "\" (one of " + names + ")"}};
}

const FieldSet<SkillContainerFields>& SkillContainerDescription() {
  static const FieldSet<SkillContainerFields> fields =
      FieldSet<SkillContainerFields>()
          .Required("skillAsset", &SkillContainerFields::skillAsset)
          .CheckEach("skillAsset", UnknownSkill);
  return fields;
}

struct DropChanceFields {
  float dropChance = 0.f;
};

const FieldSet<DropChanceFields>& DropChanceDescription() {
  static const FieldSet<DropChanceFields> fields =
      FieldSet<DropChanceFields>()
          .Required("dropChance", &DropChanceFields::dropChance)
          .Check(
              "dropChance", [](const DropChanceFields& drop) { return drop.dropChance >= 0.f; },
              "must not be negative");
  return fields;
}

enum class BehaviourKind { CardData, SkillContainer, DropChance };

// Reads one element of a kind's behaviours list. A new behaviour type needs an enumerator, a
// spelling in the table below and a case in the switch.
void ReadBehaviour(Behaviour& out, FieldReader& fields) {
  BehaviourKind kind{};
  if (!fields.Enum("type", kind,
                   {{"ItemCardData", BehaviourKind::CardData},
                    {"ItemSkillContainer", BehaviourKind::SkillContainer},
                    {"ItemDropChance", BehaviourKind::DropChance}})) {
    // kind starts as the zero value, which is CardData, so going on without a recognized type
    // would read the entry as a card. Returning leaves out untouched.
    return;
  }
  switch (kind) {
    case BehaviourKind::CardData:
      out = Make(CardDataDescription(), fields, [](CardDataFields card) {
        return std::make_shared<ItemCardData>(card.iconType, std::move(card.cardIcon), card.cardColor);
      });
      break;
    case BehaviourKind::SkillContainer:
      out = Make(SkillContainerDescription(), fields, [](SkillContainerFields container) {
        return std::make_shared<ItemSkillContainer>(std::move(container.skillAsset));
      });
      break;
    case BehaviourKind::DropChance:
      out = Make(DropChanceDescription(), fields,
                 [](DropChanceFields drop) { return std::make_shared<ItemDropChance>(drop.dropChance); });
      break;
  }
}

using Definition = InventoryItemArchetype::Definition;

// Grouping kinds never show up as cards, so only concrete kinds need an icon.
void ReadIcon(Definition& definition, FieldReader& fields) {
  // This branch relies on isAbstract having been read already, which is why ArchetypeFields lists
  // it ahead of uiIcon. At its default of false, an abstract kind without an icon would be asked
  // for one.
  if (definition.isAbstract) {
    fields.Optional("uiIcon", definition.uiIcon);
  } else {
    fields.Required("uiIcon", definition.uiIcon);
  }
}

// A new kind still carrying -1 is reported here as "must be in 1..2147483646, found -1", with a
// pointer to the tool that assigns ids. Zero is refused too, though that tool replaces only
// negative ids.
std::vector<FieldSet<Definition>::Broken> InvalidId(const Definition& definition) {
  if (InventoryItemArchetype::IsValidId(definition.archetypeId)) return {};
  return {{"", "must be in " + std::to_string(InventoryItemArchetype::kMinId) + ".." +
                   std::to_string(InventoryItemArchetype::kMaxId) + ", found " +
                   std::to_string(definition.archetypeId) +
                   " (forgeline content assign-ids gives new kinds their id)"}};
}

const FieldSet<Definition>& ArchetypeFields() {
  using StackType = InventoryItemArchetype::StackType;
  static const FieldSet<Definition> fields =
      FieldSet<Definition>()
          .Optional("isAbstract", &Definition::isAbstract)
          .Custom("uiIcon", ReadIcon, {})
          .Optional("dropObject", &Definition::dropObject)
          .Optional("parentArchetypes", &Definition::parentArchetypes)
          .Required("archetypeId", &Definition::archetypeId)
          .CheckEach("archetypeId", InvalidId)
          .Enum("stackType", &Definition::stackType,
                {{"SINGLE", StackType::SINGLE}, {"STACKABLE", StackType::STACKABLE}})
          .Custom("behaviours",
                  [](Definition& definition, FieldReader& reader) {
                    reader.Optional("behaviours", definition.behaviours, ReadBehaviour);
                  },
                  {});
  return fields;
}

void ReadArchetype(InventoryItemArchetype& archetype, FieldReader& fields) {
  // Reading into a fresh Definition means an optional field absent from the content gets its
  // default, not a value the archetype held before. The assignment then replaces the contents in
  // place, so the object keeps the address by which kinds are compared.
  Definition definition;
  ArchetypeFields().Read(definition, fields);
  archetype = InventoryItemArchetype(std::move(definition));
}

struct DatabaseFields {
  std::vector<ItemsDatabase::Entry> archetypes;
};

// Compares each entry with those before it and stops at the first match, so a repeat is reported
// once. For A, B, A, A the problems are at [2] and [3], both naming archetypes[0].
std::vector<FieldSet<DatabaseFields>::Broken> ArchetypesListedTwice(const DatabaseFields& database) {
  std::vector<FieldSet<DatabaseFields>::Broken> broken;
  const auto& archetypes = database.archetypes;
  for (std::size_t i = 0; i < archetypes.size(); ++i) {
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      // Unset references are equal to each other, so without the first test two of them would be
      // reported as duplicates.
      if (archetypes[i] && archetypes[i] == archetypes[earlier]) {
        broken.push_back({"[" + std::to_string(i) + "]", "\"" + archetypes[i].Name() +
                                                             "\" is listed twice (also archetypes[" +
                                                             std::to_string(earlier) + "])"});
        break;
      }
    }
  }
  return broken;
}

const FieldSet<DatabaseFields>& DatabaseDescription() {
  static const FieldSet<DatabaseFields> fields = FieldSet<DatabaseFields>()
                                                     .Required("archetypes", &DatabaseFields::archetypes)
                                                     .CheckEach("archetypes", ArchetypesListedTwice);
  return fields;
}

void ReadDatabase(ItemsDatabase& database, FieldReader& fields) {
  DatabaseFields read;
  DatabaseDescription().Read(read, fields);
  database = ItemsDatabase(std::move(read.archetypes));
}

// The field is required because the service publishes nothing for added items while skillArchetype
// is unset.
const FieldSet<InventoryEventsService>& EventsServiceFields() {
  static const FieldSet<InventoryEventsService> fields =
      FieldSet<InventoryEventsService>().Required("skillArchetype", &InventoryEventsService::skillArchetype);
  return fields;
}

const FieldSet<PresetsInstaller>& PresetsInstallerFields() {
  static const FieldSet<PresetsInstaller> fields =
      FieldSet<PresetsInstaller>().Required("itemsDatabase", &PresetsInstaller::itemsDatabase);
  return fields;
}

}  // namespace

// The names an ItemSkillContainer may refer to. A skill missing from this list is rejected by
// UnknownSkill, so a new one has to be added here before a card kind can use it. The views point
// at string literals, which live as long as the program.
const std::vector<std::string_view>& KnownSkillNames() {
  static const std::vector<std::string_view> names = {"Asteroid", "Tornado",     "Ice Prison",
                                                      "Rage",     "Super Speed", "Eye Laser"};
  return names;
}

// The folder constant for item kinds is also the one the assign-ids tool searches, so both work on
// the same files. Content naming one of these components must use the exact text given here.
void RegisterItemContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<InventoryItemArchetype>(std::string(kItemArchetypesFolder), ReadArchetype);
  registry.RegisterAssetKind<ItemsDatabase>(std::string(kItemDatabasesFolder), ReadDatabase);
  registry.RegisterComponent<InventoryEventsService>("InventoryEventsService", EventsServiceFields());
  registry.RegisterComponent<PresetsInstaller>("PresetsInstaller", PresetsInstallerFields());
  registry.AddContentCheck(CheckItemsContent);
}

}  // namespace fl

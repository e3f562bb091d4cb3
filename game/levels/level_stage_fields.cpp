/*
 * Describes the stage records' content fields as tables that serve both directions: a table reads
 * a record from content and writes it back as JSON. Plain members map straight to a field, while
 * lists, the nested enemy and the rewards go through custom read and write functions. Each table
 * is a function-local static, built on the first call and handed out by reference from then on.
 * Reward cards take a detour through a temporary entry record, because an InventoryItem is
 * constructed from an archetype and a count together.
 */
#include "game/levels/level_stage_fields.hpp"

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "game/items/inventory_item_archetype.hpp"
// Header-only use of the merge item kinds' names (their content lives with the merge subsystem).
#include "game/items/item_object.hpp"
#include "game/merge/items_pair.hpp"

namespace fl {

namespace {

using assets::FieldReader;
using assets::FieldSet;
using assets::FieldWrite;

// A left-out list stays missing, which is not the same as empty (a missing drop means random items).
// Merge item kinds are not content yet, so item lists can only be left out or empty for now.
template <class Stage, class List>
typename FieldSet<Stage>::ReadField ReadEmptyList(std::string name, List Stage::*member, const char* what) {
  // The reset comes first because a stage may arrive with a list already in place: EnemyStage's
  // default constructor gives Drop an empty one. Without the reset, content that leaves out "drop"
  // would mean "drop nothing" instead of random items.
  return [name, member, what](Stage& stage, FieldReader& fields) {
    (stage.*member).reset();
    // The names are read only to tell an empty list from a filled one; a filled one is reported as
    // a problem and the member stays missing.
    std::optional<std::vector<std::string>> names;
    if (!fields.Optional(name, names) || !names) return;
    if (!names->empty()) {
      fields.Problem(name, std::string(what) + " cannot be named until the merge item kinds exist");
      return;
    }
    // The value type is spelled out on purpose: assigning a bare {} would empty the optional and
    // turn an empty list back into a missing one.
    stage.*member = typename List::value_type{};
  };
}

// The printing half of a list field. It captures only the member pointer, so the same function
// serves item, pair and reward lists.
template <class Stage, class List>
typename FieldSet<Stage>::WriteField WriteList(List Stage::*member) {
  return [member](const Stage& stage) {
    return FieldWrite<List>::Write(stage.*member);
  };
}

// One reward as content spells it, held until both parts are known. An entry without "count" keeps
// the default and stands for one card.
struct RewardEntry {
  assets::AssetRef<InventoryItemArchetype> archetype;
  int count = 1;
};

// Content must name the archetype; a count of 1 passes the check, 0 or a negative one fails it.
const FieldSet<RewardEntry>& RewardEntryFields() {
  static const FieldSet<RewardEntry> fields =
      FieldSet<RewardEntry>()
          .Required("archetype", &RewardEntry::archetype)
          .Optional("count", &RewardEntry::count)
          .Check(
              "count", [](const RewardEntry& entry) { return entry.count >= 1; },
              "a reward holds at least one card");
  return fields;
}

// Assigns the result even when the field is absent, so the constructor's empty list becomes
// nullopt and the stage's Items() then returns nullptr.
void ReadRewards(EnemyStage& stage, FieldReader& fields) {
  stage.Rewards = ReadRewardCards(fields, "rewards");
}

}  // namespace

// Keeps absent and empty apart: no field gives nullopt, while "rewards": [] gives a list with no
// cards. Entries keep their order and are not merged, so two entries for the same archetype become
// two items.
std::optional<std::vector<InventoryItem>> ReadRewardCards(FieldReader& fields, std::string_view name) {
  if (!fields.Has(name)) return std::nullopt;
  std::vector<RewardEntry> entries;
  fields.Optional(name, entries,
                  [](RewardEntry& entry, FieldReader& reader) { RewardEntryFields().Read(entry, reader); });
  std::vector<InventoryItem> rewards;
  for (const RewardEntry& entry : entries) {
    // An entry whose archetype was not resolved holds an empty reference, so it is skipped before
    // Get is called. Two entries of which one fails give a list of one item.
    if (entry.archetype) rewards.emplace_back(entry.archetype.Get(), entry.count);
  }
  return rewards;
}

// Health may be 0 but not below. The weapon, shield and fatality entries are output only, so
// content cannot set them, and fatality prints just whether a death behaviour is present, not
// which one.
const FieldSet<EnemyData>& EnemyDataFields() {
  static const FieldSet<EnemyData> fields =
      FieldSet<EnemyData>()
          .Optional("health", &EnemyData::health)
          .Check(
              "health", [](const EnemyData& enemy) { return enemy.health >= 0.f; },
              "health cannot be negative")
          .Optional("strength", &EnemyData::strength)
          .Optional("moneyCount", &EnemyData::moneyCount)
          .Optional("attackIntervalMin", &EnemyData::attackIntervalMin)
          .Optional("attackIntervalMax", &EnemyData::attackIntervalMax)
          .Optional("forceSkinIndex", &EnemyData::forceSkinIndex)
          // The character the enemy is built from; a fight cannot start without one.
          .Ref<assets::TemplateAsset>("baseTemplate", &EnemyData::baseTemplate, true)
          // Set by the generator.
          .Written("weapon",
                   [](const EnemyData& enemy) { return FieldWrite<const ItemObject*>::Write(enemy.weapon); })
          .Written("shield",
                   [](const EnemyData& enemy) { return FieldWrite<const ItemObject*>::Write(enemy.shield); })
          .Written("fatality",
                   [](const EnemyData& enemy) { return json::Value(enemy.playerDeathBehaviour != nullptr); });
  return fields;
}

// Each list's name is given twice: once for the table, and once for the read function, which looks
// the field up and reports problems by itself. The two spellings have to match.
const FieldSet<LevelStageStart>& LevelStageStartFields() {
  static const FieldSet<LevelStageStart> fields =
      FieldSet<LevelStageStart>()
          .Custom("startItems", ReadEmptyList("startItems", &LevelStageStart::StartItems, "merge items"),
                  WriteList(&LevelStageStart::StartItems))
          .Custom("startPairs", ReadEmptyList("startPairs", &LevelStageStart::StartPairs, "item pairs"),
                  WriteList(&LevelStageStart::StartPairs))
          .Optional("forceDrop", &LevelStageStart::ForceDrop)
          .Optional("canGenerateRandomItems", &LevelStageStart::CanGenerateRandomItems);
  return fields;
}

// Also used for BossStage, which derives from EnemyStage and adds no fields of its own.
const FieldSet<EnemyStage>& EnemyStageFields() {
  static const FieldSet<EnemyStage> fields =
      FieldSet<EnemyStage>()
          .Custom(
              "enemy",
              [](EnemyStage& stage, FieldReader& reader) {
                // Reads into the existing enemy record, so Data must not be null here. The default
                // constructor ensures that by allocating one.
                reader.Required("enemy", *stage.Data, [](EnemyData& enemy, FieldReader& nested) {
                  EnemyDataFields().Read(enemy, nested);
                });
              },
              [](const EnemyStage& stage) {
                // The constructor that takes enemy data stores whatever pointer it gets, so
                // printing allows for null.
                return stage.Data ? EnemyDataFields().Write(*stage.Data) : json::Value(nullptr);
              })
          .Custom("drop", ReadEmptyList("drop", &EnemyStage::Drop, "merge items"),
                  WriteList(&EnemyStage::Drop))
          .Custom("pairs", ReadEmptyList("pairs", &EnemyStage::Pairs, "item pairs"),
                  WriteList(&EnemyStage::Pairs))
          .Custom("rewards", ReadRewards, WriteList(&EnemyStage::Rewards))
          .Optional("canGenerateRandomDrop", &EnemyStage::CanGenerateRandomDrop);
  return fields;
}

const FieldSet<ChestStage>& ChestStageFields() {
  // The options are fixed by designers in the editor only; content does not name them yet.
  static const FieldSet<ChestStage> fields =
      FieldSet<ChestStage>().Written("options", [](const ChestStage& stage) {
        // The array has three places in slot order, so an option's position tells its slot even
        // when others are absent.
        return json::Value::array({FieldWrite<const ItemObject*>::Write(stage.Chest.OptionA()),
                                   FieldWrite<const ItemObject*>::Write(stage.Chest.OptionB()),
                                   FieldWrite<const ItemObject*>::Write(stage.Chest.OptionC())});
      });
  return fields;
}

// A duration of 0 passes the check, so a level may end without any run.
const FieldSet<LevelCompletionStage>& LevelCompletionStageFields() {
  static const FieldSet<LevelCompletionStage> fields =
      FieldSet<LevelCompletionStage>()
          .Optional("finishRunDuration", &LevelCompletionStage::FinishRunDuration)
          .Check(
              "finishRunDuration",
              [](const LevelCompletionStage& stage) { return stage.FinishRunDuration >= 0.f; },
              "a run cannot last less than 0 s");
  return fields;
}

}  // namespace fl

namespace fl::assets {

// The printed key is "archetypeId", whereas reward entries in content use "archetype", so printed
// rewards do not read back as they are. An item without an archetype prints a null id.
json::Value FieldWrite<InventoryItem>::Write(const InventoryItem& item) {
  return {{"archetypeId", item.Archetype() ? json::Value(item.Archetype()->Id()) : json::Value(nullptr)},
          {"count", item.Count()}};
}

json::Value FieldWrite<const ItemsPair*>::Write(const ItemsPair* pair) {
  // Pair lists may hold null entries, so this test has to come before the pair is dereferenced.
  if (!pair) return nullptr;
  return json::Value::array(
      {FieldWrite<const ItemObject*>::Write(pair->item1), FieldWrite<const ItemObject*>::Write(pair->item2)});
}

}  // namespace fl::assets

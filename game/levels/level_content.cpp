/*
 * Turns hand-made level files into PredefinedLevel assets and lists them in play order. Each stage
 * entry names its kind, which creates the stage and reads its fields. Entries that yield no stage
 * are skipped, so one bad entry does not cost the level its other stages.
 */
#include "game/levels/level_content.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/field_set.hpp"
#include "game/levels/level_generator_content.hpp"
#include "game/levels/predefined_level.hpp"
#include "game/levels/stage_kinds.hpp"

namespace fl {

namespace {

// The stage kind named by "type", filled by that kind's reader.
std::unique_ptr<LevelStageBase> ReadStage(assets::FieldReader& fields) {
  const StageKinds& kinds = StageKinds::Game();
  std::string name;
  if (!fields.Required("type", name)) return nullptr;
  const StageKind* kind = kinds.Find(name);
  if (!kind) {
    std::string names;
    // Lists the known kinds for the message; two kinds A and B come out as "A", "B".
    for (const StageKind& known : kinds.All()) names += (names.empty() ? "\"" : ", \"") + known.name + "\"";
    fields.Problem("type", "expected one of " + names + ", found \"" + name + "\"");
    return nullptr;
  }
  std::unique_ptr<LevelStageBase> stage = kind->create();
  // The same kind creates and reads, so the reader gets the stage type it expects.
  kind->read(*stage, fields);
  return stage;
}

// The pointer starts null, so an entry whose reading fails can be told apart afterwards.
struct StageEntry {
  std::unique_ptr<LevelStageBase> stage;
};

// Stages are of many kinds, each read by its own kind; one that failed to read is left out.
void ReadStages(PredefinedLevel& level, assets::FieldReader& fields) {
  std::vector<StageEntry> entries;
  fields.Optional("stages", entries,
                  [](StageEntry& entry, assets::FieldReader& reader) { entry.stage = ReadStage(reader); });
  // Reading replaces any stages already held. Three entries with an unknown type in the second
  // leave two stages.
  level.MutableStages().clear();
  for (StageEntry& entry : entries) {
    if (entry.stage) level.MutableStages().push_back(std::move(entry.stage));
  }
}

const assets::FieldSet<PredefinedLevel>& PredefinedLevelFields() {
  static const assets::FieldSet<PredefinedLevel> fields =
      assets::FieldSet<PredefinedLevel>()
          .Property<bool>("canProvideFatality", &PredefinedLevel::CanProvideFatality,
                          &PredefinedLevel::SetCanProvideFatality)
          .Custom("stages", ReadStages, {});
  return fields;
}

}  // namespace

void ReadPredefinedLevel(PredefinedLevel& level, assets::FieldReader& fields) {
  PredefinedLevelFields().Read(level, fields);
}

std::vector<const PredefinedLevel*> PredefinedLevelsInOrder(const assets::ContentDatabase& content) {
  std::vector<const PredefinedLevel*> levels;
  // The list size is the next index to look up: with Level0, Level1 and Level3 present, the search
  // stops at Level2 and returns two levels.
  while (const auto* level = content.Find<PredefinedLevel>(std::string(kPredefinedLevelNamePrefix) +
                                                           std::to_string(levels.size()))) {
    levels.push_back(level);
  }
  return levels;
}

void RegisterLevelContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<PredefinedLevel>(std::string(kPredefinedLevelsFolder), ReadPredefinedLevel);
  RegisterLevelGeneratorContent(registry);
}

}  // namespace fl

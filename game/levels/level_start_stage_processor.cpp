/*
 * Runs the start stage in a single call: Process clears what the previous level left, draws one
 * number to choose between lootboxes and placed items, carries out that choice and reports
 * success. Random choices take their numbers from the level's own generator, so the order of the
 * draws is part of what a seed reproduces.
 */
#include "game/levels/level_start_stage_processor.hpp"

#include <cmath>
#include <limits>

#include "engine/scene/scene.hpp"
#include "game/core/game_exceptions.hpp"
#include "game/core/global_settings.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_ports.hpp"
#include "game/levels/level_stages.hpp"

namespace fl {

namespace {

// Equal up to the float precision the chances are stored with.
bool Approximately(double a, double b) {
  // The tolerance is relative, with a tiny floor for values at zero. For 0 and 0 the relative part
  // is 0, and 0 < 0 would call them different; for 0.5 and 0.3 the tolerance is 5e-7, far below
  // the gap of 0.2.
  const double scale =
      std::fmax(1e-6 * std::fmax(std::fabs(a), std::fabs(b)), 8.0 * std::numeric_limits<float>::denorm_min());
  return std::fabs(a - b) < scale;
}

// Returns a reference to the generator stored in the level, so successive calls continue one
// sequence instead of restarting it.
LevelRandom& RandomOf(LevelData& level) {
  // A level made outside the generator has no generator yet; seed it from its index like any other level.
  if (!level.RandomGenerator) level.RandomGenerator.emplace(level.LevelIndex);
  return *level.RandomGenerator;
}

}  // namespace

// Any of these services may be absent from a scene, so the code below tests each pointer before
// using it.
void LevelStartStageProcessor::Awake() {
  di::Container& services = GetScene().Services();
  mergeField_ = services.TryResolve<IMergeField>();
  itemsFactory_ = services.TryResolve<IItemsFactory>();
  lootboxSpawner_ = services.TryResolve<ILootboxSpawner>();
  chooseItem_ = services.TryResolve<IChooseItem>();
}

bool LevelStartStageProcessor::GivesLootboxes(const LevelStageStart& stage, const LevelData& level,
                                              double draw) {
  const double chance = GlobalSettings::StartLootboxesChances();
  // With a chance of 0.3 a draw of 0.25 gives lootboxes and 0.7 does not. The separate zero test
  // is needed because a draw of exactly 0 would otherwise satisfy chance >= draw.
  return !Approximately(chance, 0.0) && (chance >= draw || Approximately(draw, chance)) &&
         level.LevelType != LevelTypes::BONUS && !stage.ForceDrop;
}

void LevelStartStageProcessor::Process(LevelStageBase& stage, LevelData& levelData) {
  auto* start = dynamic_cast<LevelStageStart*>(&stage);
  if (!start) throw LevelDataError("Invalid stage type");
  levelStartStage_ = start;
  if (mergeField_) {
    mergeField_->Clear();
    mergeField_->ToDefaultScaled();
  }
  if (chooseItem_) {
    chooseItem_->HideNow();
    chooseItem_->ClearLootboxes();
  }
  // Drawn even when the level type or ForceDrop already rules lootboxes out, so later draws start
  // from the same position in the sequence.
  const double draw = RandomOf(levelData).NextDouble();
  // Lootboxes are opened in the item choice; a scene without one places the items instead, so no variant
  // starts a level with an empty field.
  if (GivesLootboxes(*start, levelData, draw) && chooseItem_) {
    GiveLootboxes(*start, levelData);
  } else {
    PlaceItems(*start, levelData);
  }
  // Cleared before the event, because a listener may start another stage from inside Invoke.
  levelStartStage_ = nullptr;
  onStageFinished_.Invoke(StageResult::SUCCESS);
}

void LevelStartStageProcessor::PlaceItems(const LevelStageStart& stage, LevelData& level) {
  std::vector<const ItemObject*> items;
  if (stage.StartItems && !stage.StartItems->empty()) {
    items = *stage.StartItems;
  } else if (itemsFactory_) {
    // Comes before the merge field check, so the generator is used the same way whether or not the
    // scene has a field.
    items = itemsFactory_->GenerateRandomItems(RandomOf(level));
  }
  if (!mergeField_ || !itemsFactory_) return;
  for (const ItemObject* item : items) {
    if (!item) continue;
    Object& object = itemsFactory_->CreateItemObject(*item);
    try {
      mergeField_->PlaceRandom(object, true, true);
    } catch (const GameExceptions::InventoryFullException&) {
      // A full field drops the surplus start items.
      GetScene().Destroy(object);
    }
  }
}

void LevelStartStageProcessor::GiveLootboxes(const LevelStageStart& stage, LevelData& level) {
  // A missing and an empty pair list are treated alike: the factory then picks the count.
  const bool fixedPairs = stage.StartPairs && !stage.StartPairs->empty();
  int count = 0;
  if (fixedPairs) {
    count = static_cast<int>(stage.StartPairs->size());
  } else if (itemsFactory_) {
    count = itemsFactory_->GetRandomLootboxesCount(RandomOf(level));
  }
  if (!lootboxSpawner_ || count <= 0) return;
  const std::vector<ILootbox*> lootboxes = lootboxSpawner_->SpawnLootboxes(count);
  for (std::size_t i = 0; i < lootboxes.size(); ++i) {
    // A null entry still counts as a lootbox but gets no saved pair: a list of one pair and one
    // null asks for two lootboxes and sets a pair on the first only.
    if (fixedPairs && i < stage.StartPairs->size() && (*stage.StartPairs)[i])
      lootboxes[i]->SetSavedPair((*stage.StartPairs)[i]);
    if (chooseItem_) chooseItem_->AddLootbox(*lootboxes[i]);
  }
}

}  // namespace fl

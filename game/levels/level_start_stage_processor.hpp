#pragma once

#include "engine/scene/component.hpp"
#include "game/levels/level_stage_processor.hpp"

namespace fl {

class IChooseItem;
class IItemsFactory;
class ILootboxSpawner;
class IMergeField;
class LevelStageStart;

// The start stage: clears the merge field, then either places the start items on it or hands lootboxes to
// the item choice (by A/B variant), and succeeds at once. Without an item choice in the scene it always
// places the items.
class LevelStartStageProcessor : public Component, public ILevelStageProcessor {
 public:
  Event<StageResult>& OnStageFinished() override { return onStageFinished_; }
  void Process(LevelStageBase& stage, LevelData& levelData) override;

 protected:
  void Awake() override;

 private:
  static bool GivesLootboxes(const LevelStageStart& stage, const LevelData& level, double draw);
  void PlaceItems(const LevelStageStart& stage, LevelData& level);
  void GiveLootboxes(const LevelStageStart& stage, LevelData& level);

  IMergeField* mergeField_ = nullptr;
  IItemsFactory* itemsFactory_ = nullptr;
  ILootboxSpawner* lootboxSpawner_ = nullptr;
  IChooseItem* chooseItem_ = nullptr;
  LevelStageStart* levelStartStage_ = nullptr;
  Event<StageResult> onStageFinished_;
};

}  // namespace fl

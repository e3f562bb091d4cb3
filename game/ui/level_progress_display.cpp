/*
 * Builds a row of stage marks when a level starts and recolours it as stages complete. Bus
 * messages drive everything: the start sets the caption and rebuilds the row, each completion
 * stores its stage index and refreshes the marks, and the end hides the bar and forgets the
 * progress. Nothing happens until SubscribeOnEvents has been called while a level instance exists.
 */
#include "game/ui/level_progress_display.hpp"

#include "engine/core/format.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/core/game_level.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_stages.hpp"
#include "game/ui/sprite_progress_item.hpp"

namespace fl {

void LevelProgressDisplay::SubscribeOnEvents() {
  GameLevel* level = GameLevel::Instance();
  if (!level) return;
  MessageBus& bus = level->MessagesBus();
  bus.Subscribe<GameMessages::LevelStartedNotification>(this, &LevelProgressDisplay::OnLevelStarted);
  bus.Subscribe<GameMessages::LevelStageCompletedNotification>(this, &LevelProgressDisplay::OnStageCompleted);
  bus.Subscribe<GameMessages::LevelProcessingFinished>(this,
                                                       &LevelProgressDisplay::OnLevelProcessingFinished);
}

void LevelProgressDisplay::OnLevelStarted(const GameMessages::LevelStartedNotification& message) {
  if (progressRoot) progressRoot->SetActive(true);
  // Without data the root is still shown, with the caption and marks it had before.
  if (!message.Data) return;
  if (levelText) {
    // The index counts from 0, so index 0 reads "Level 1" with the default format.
    levelText->SetText(message.Data->LevelType == LevelTypes::BONUS
                           ? bonusLevelTextLabel
                           : Format(levelTextFormat, message.Data->LevelIndex + 1));
  }
  Rebuild(*message.Data);
}

void LevelProgressDisplay::Rebuild(const LevelData& level) {
  // The list holds plain pointers, so the old marks' objects are destroyed through it before it is
  // cleared.
  for (SpriteProgressItem* item : items_) GetScene().Destroy(item->GetObject());
  items_.clear();
  if (!itemTemplate) return;
  for (std::size_t i = 0; i < level.Stages.size(); ++i) {
    const LevelStageBase* stage = level.Stages[i].get();
    const bool boss = dynamic_cast<const BossStage*>(stage) != nullptr;
    const bool chest = dynamic_cast<const ChestStage*>(stage) != nullptr;
    const bool enemy = dynamic_cast<const EnemyStage*>(stage) != nullptr;
    // Stages of other kinds get no mark, but still use up an index.
    if (!boss && !chest && !enemy) continue;
    Object& built = GetScene().Instantiate(*itemTemplate, itemsParent ? itemsParent : &GetTransform());
    auto* item = built.GetComponent<SpriteProgressItem>();
    if (!item) continue;
    // Keeps the stage's place in the level, not in the row: for an enemy stage, an uncounted one
    // and a boss, the two marks carry 0 and 2. Completion messages are compared with this number.
    item->StageIndex = static_cast<int>(i);
    built.SetActive(true);
    item->SetAddtionalSprite(-1, false);
    if (chest) item->SetAddtionalSprite(chestImageIndex, true);
    if (boss) item->SetAddtionalSprite(bossImageIndex, true);
    items_.push_back(item);
  }
  // Half the span of the row in steps: three marks give a middle of 1 and, at a spacing of 56, x
  // positions of -56, 0 and 56.
  const float middle = (static_cast<float>(items_.size()) - 1.f) * 0.5f;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (auto* rect = items_[i]->GetComponent<RectTransform>()) {
      rect->anchoredPosition.x = (static_cast<float>(i) - middle) * itemSpacing;
    }
  }
  ShowProgress();
}

void LevelProgressDisplay::OnStageCompleted(const GameMessages::LevelStageCompletedNotification& message) {
  lastCompletedStage_ = message.StageIndex;
  ShowProgress();
}

void LevelProgressDisplay::ShowProgress() {
  const int completed = lastCompletedStage_;
  for (SpriteProgressItem* item : items_) {
    // With nothing completed the value is -1, so stage 0 is next. If the stage after the completed
    // one has no mark, no mark shows as next until that stage completes too.
    item->SetProgressIndex(item->StageIndex <= completed       ? kDoneState
                           : item->StageIndex == completed + 1 ? kNextState
                                                               : kAheadState);
  }
}

void LevelProgressDisplay::OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished&) {
  // Without this reset the next level's marks would start with this level's stages done.
  lastCompletedStage_ = -1;
  if (progressRoot) progressRoot->SetActive(false);
}

}  // namespace fl

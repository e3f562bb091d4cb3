#include "game/ui/levels_progress_display.hpp"

#include "engine/core/format.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/core/game_level.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/ui/sprite_progress_item.hpp"

namespace fl {

namespace {

constexpr int kPassed = 0;
constexpr int kCurrent = 1;
constexpr int kAhead = 2;

}  // namespace

// The current and next location icons come with the background service's OnBackgroundChanged.
void LevelsProgressDisplay::Awake() {
  if (GameLevel* level = GameLevel::Instance()) {
    level->MessagesBus().Subscribe<GameMessages::LevelIndexChanged>(
        this, &LevelsProgressDisplay::OnLevelIndexChanged);
  }
}

void LevelsProgressDisplay::Start() {
  ShowLevel(GameplayControlService::CurrentLevelIndex());
}

void LevelsProgressDisplay::OnLevelIndexChanged(const GameMessages::LevelIndexChanged& message) {
  ShowLevel(message.CurrentLevelIndex);
}

void LevelsProgressDisplay::ShowLevel(int levelIndex) {
  // Widened: the level number of the largest index is one past the integer limit.
  if (currentLevelLabel)
    currentLevelLabel->SetText(Format(currentLevelLabelFormat, static_cast<long long>(levelIndex) + 1));
  const int count = static_cast<int>(levelsIndicators.size());
  if (count == 0) return;
  // A negative index (never stored by the game) still lands inside the row.
  const int current = ((levelIndex % count) + count) % count;
  for (int i = 0; i < count; ++i) {
    SpriteProgressItem* indicator = levelsIndicators[static_cast<std::size_t>(i)];
    if (!indicator) continue;
    indicator->SetProgressIndex(i < current ? kPassed : i == current ? kCurrent : kAhead);
  }
}

}  // namespace fl

#include "game/ui/main_menu_screen.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/clip_player.hpp"
#include "engine/ui/ui_button.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/economy_messages.hpp"
#include "game/core/messages/level_messages.hpp"

namespace fl {

void MainMenuScreen::Init() {
  if (startGameButton) startGameButton->onClick.Add(this, &MainMenuScreen::OnStartGameClicked);
  if (GameLevel* level = GameLevel::Instance()) {
    level->MessagesBus().Publish(GameMessages::RecalculatePlayerCharacteristicsRequest{});
  }
}

void MainMenuScreen::Show(float, float) {
  GetObject().SetActive(true);
  if (!screenAnimation) return;
  for (ClipPlayer::State& state : screenAnimation->States()) {
    state.time = 0.f;
    state.speed = 1.f;
  }
  screenAnimation->Play();
}

void MainMenuScreen::OnStartGameClicked() {
  if (GameLevel* level = GameLevel::Instance()) {
    level->MessagesBus().Publish(GameMessages::StartLevelRequest{false});
  }
}

}  // namespace fl

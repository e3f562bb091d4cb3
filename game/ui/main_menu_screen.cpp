/*
 * Wires the start button to a level request on the bus, and asks for the player's characteristics
 * to be recalculated once per Init rather than on each show.
 */
#include "game/ui/main_menu_screen.hpp"

#include "engine/ui/ui_button.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/economy_messages.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/ui/screen_entrance.hpp"

namespace fl {

void MainMenuScreen::Init() {
  if (startGameButton) startGameButton->onClick.Add(this, &MainMenuScreen::OnStartGameClicked);
  if (GameLevel* level = GameLevel::Instance()) {
    level->MessagesBus().Publish(GameMessages::RecalculatePlayerCharacteristicsRequest{});
  }
}

void MainMenuScreen::Show(float, float) {
  // The duration and delay are ignored; the entrance animation takes the place of the base class's
  // fade.
  ShowWithEntrance(GetObject(), screenAnimation);
}

void MainMenuScreen::OnStartGameClicked() {
  if (GameLevel* level = GameLevel::Instance()) {
    level->MessagesBus().Publish(GameMessages::StartLevelRequest{false});
  }
}

}  // namespace fl

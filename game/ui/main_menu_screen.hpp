#pragma once

#include "game/ui/screen_base.hpp"

namespace fl {

class ClipPlayer;
class UiButton;

// The start screen: its play button starts the next regular level; it plays its entrance on every show.
class MainMenuScreen : public ScreenBase {
 public:
  ClipPlayer* screenAnimation = nullptr;
  UiButton* startGameButton = nullptr;

  UiButton* StartGameButton() const { return startGameButton; }

  void Init() override;
  void Show(float duration, float delay) override;

 private:
  void OnStartGameClicked();
};

}  // namespace fl

#pragma once

#include "game/core/messages/reward_messages.hpp"
#include "game/ui/screen_base.hpp"

namespace fl {

class ClipPlayer;
class UiButton;

// The popup that asks the player to rate the game: its buttons post the answer on the bus, and the UI
// service closes it on either answer.
class RateUsScreen : public ScreenBase {
 public:
  ClipPlayer* screenAnimation = nullptr;
  UiButton* rateButton = nullptr;
  UiButton* declineButton = nullptr;

  // Plays the entrance each time the popup is asked for.
  void Show(float duration, float delay) override;

 protected:
  void Start() override;

 private:
  void OnRateClicked();
  void OnDeclineClicked();
  void Post(GameMessages::ReviewRequest::RequestStatus status);
};

}  // namespace fl

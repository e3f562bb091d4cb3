/*
 * Publishes the player's answer to the rating question as a ReviewRequest whose status tells
 * accept from decline. The buttons are wired in Start, and neither handler closes the popup
 * itself.
 */
#include "game/ui/rate_us_screen.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/ui_button.hpp"
#include "game/core/game_level.hpp"
#include "game/ui/screen_entrance.hpp"

namespace fl {

void RateUsScreen::Show(float, float) {
  // The duration and delay are ignored, since the entrance animation replaces the base class's
  // fade.
  ShowWithEntrance(GetObject(), screenAnimation);
}

void RateUsScreen::Start() {
  if (rateButton) rateButton->onClick.Add(this, &RateUsScreen::OnRateClicked);
  if (declineButton) declineButton->onClick.Add(this, &RateUsScreen::OnDeclineClicked);
}

void RateUsScreen::OnRateClicked() {
  log::Debug("Player clicked Rate button.");
  Post(GameMessages::ReviewRequest::RequestStatus::ACCEPTED);
}

void RateUsScreen::OnDeclineClicked() {
  Post(GameMessages::ReviewRequest::RequestStatus::DECLINED);
}

void RateUsScreen::Post(GameMessages::ReviewRequest::RequestStatus status) {
  if (GameLevel* level = GameLevel::Instance())
    level->MessagesBus().Publish(GameMessages::ReviewRequest{status});
}

}  // namespace fl

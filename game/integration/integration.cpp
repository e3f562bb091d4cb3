/*
 * Carries rewarded-video requests from the level's bus to the advertising service and brings each
 * outcome back to the requester's callbacks. lastRvRequest_ links the two sides: OnRequestRv fills
 * it and the outcome handlers read it. Since a reward clears it, a close that follows the reward
 * finds nothing pending and calls nothing.
 */
#include "game/integration/integration.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/delayed_call.hpp"
#include "game/core/game_level.hpp"

namespace fl {

void Integration::OnEnable() {
  // Subscribed once, when first active, for the component's whole life.
  if (subscribed_) return;
  GameLevel* level = GameLevel::Of(GetScene());
  // Thrown before anything is subscribed and while advertising_ is still null, so OnDestroy has
  // nothing to undo.
  if (!level) throw std::logic_error("Integration needs a GameLevel in its scene");
  advertising_ = &GetScene().Systems().Resolve<AdvertisingService>();
  level->MessagesBus().Subscribe<GameMessages::RequestRv>(this, &Integration::OnRequestRv);
  advertising_->VideoRewarded.Add(this, &Integration::OnVideoRewarded);
  advertising_->VideoClosed.Add(this, &Integration::OnVideoClosed);
  advertising_->VideoFailedToLoad.Add(this, &Integration::OnVideoFailed);
  advertising_->VideoFailedToShow.Add(this, &Integration::OnVideoFailed);
  subscribed_ = true;
}

void Integration::Update() {
  // There is no floor at 0; the timer keeps falling until a reward sets it again.
  interstitialTimer_ -= GetScene().GetClock().DeltaTime();
}

void Integration::OnDestroy() {
  // Null if OnEnable never got as far as resolving the service.
  if (!advertising_) return;
  advertising_->VideoRewarded.Remove(this, &Integration::OnVideoRewarded);
  advertising_->VideoClosed.Remove(this, &Integration::OnVideoClosed);
  advertising_->VideoFailedToLoad.Remove(this, &Integration::OnVideoFailed);
  advertising_->VideoFailedToShow.Remove(this, &Integration::OnVideoFailed);
}

void Integration::OnRequestRv(const GameMessages::RequestRv& request) {
  Log("Process RV request for " + request.Placement);
  // Stored before the video is requested, so an outcome reported from within ShowRewardedVideo
  // already finds its request.
  lastRvRequest_ = request;
  advertising_->ShowRewardedVideo(request.Placement);
}

void Integration::OnVideoRewarded(const AdPlacementInfo& placement) {
  Log("RV rewarded. Placement: " + (lastRvRequest_ ? lastRvRequest_->Placement : std::string()));
  // Stops the closed callback still waiting from a close less than kRvClosedCallbackDelay ago, so
  // the requester does not hear of both a reward and a close.
  rvCanceledDelayedCall_.Kill();
  interstitialTimer_ = kInterstitialPauseAfterRv;
  if (!lastRvRequest_) return;
  // Taken out before the call: the callback may post the next request.
  const auto success = std::move(lastRvRequest_->SuccessCallback);
  lastRvRequest_.reset();
  if (success) success(&placement);
}

void Integration::OnVideoClosed() {
  Log("RV closed.");
  if (!lastRvRequest_) return;
  // The callback is captured by copy, so it can still run if a newer request replaces this one
  // during the delay.
  rvCanceledDelayedCall_ = DelayedCall::After(*this, kRvClosedCallbackDelay, TimeKind::Real,
                                              [closed = lastRvRequest_->ClosedCallback] {
                                                // Null means closed without an error; OnVideoFailed
                                                // passes the error to the same callback.
                                                if (closed) closed(nullptr);
                                              });
}

void Integration::OnVideoFailed(const AdErrorInfo& error) {
  if (enableLogging && log::DebugEnabled()) log::Error("RV failed. Error: " + error.Text());
  if (!lastRvRequest_) return;
  // A copy: the callback may post the next request, which replaces this one.
  const auto closed = lastRvRequest_->ClosedCallback;
  if (closed) closed(&error);
}

void Integration::Log(std::string_view line) const {
  if (enableLogging) log::Debug(line);
}

}  // namespace fl

#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/component.hpp"
#include "engine/services/advertising_service.hpp"
#include "engine/time/tween_runner.hpp"
#include "game/core/messages/reward_messages.hpp"

namespace fl {

// The game's one user of the advertising service (bound in the scene's systems). It answers
// GameMessages::RequestRv: the latest request is the pending one (a newer request replaces it) and the
// service is asked to show a video for its placement. A reward calls the pending request's success callback
// and clears it. A close calls its closed callback kRvClosedCallbackDelay seconds of real time later,
// because a network may report the reward just after the close; a reward in that time cancels the closed
// call. A video that fails to load or show calls the closed callback with the error; after a close or a
// failure the request stays pending until a reward or a newer request. Outcomes while nothing is pending
// are ignored. It needs its scene's GameLevel.
class Integration : public Component {
 public:
  // Seconds of real time between a close and the closed callback.
  static constexpr float kRvClosedCallbackDelay = 0.3f;
  // Seconds without an interstitial after a rewarded video.
  static constexpr float kInterstitialPauseAfterRv = 30.f;

  // Editor field: debug-build log lines.
  bool enableLogging = true;

  // Counts down every frame; an interstitial may be shown when it is below 0.
  float InterstitialTimer() const { return interstitialTimer_; }
  // The request whose outcome is awaited, if any.
  const std::optional<GameMessages::RequestRv>& PendingRvRequest() const { return lastRvRequest_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnRequestRv(const GameMessages::RequestRv& request);
  void OnVideoRewarded(const AdPlacementInfo& placement);
  void OnVideoClosed();
  void OnVideoFailed(const AdErrorInfo& error);
  void Log(std::string_view line) const;

  AdvertisingService* advertising_ = nullptr;
  std::optional<GameMessages::RequestRv> lastRvRequest_;
  TweenHandle rvCanceledDelayedCall_;
  float interstitialTimer_ = 0.f;
  bool subscribed_ = false;
};

}  // namespace fl

#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.hpp"

namespace fl {

// What the network reports with a granted reward: the placement the video was shown for and what it pays.
struct AdPlacementInfo {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

// Why a video could not be loaded or shown, as the network reports it.
struct AdErrorInfo {
  int code = 0;
  std::string description;

  // "description (code N)", for logs.
  std::string Text() const { return description + " (code " + std::to_string(code) + ")"; }
};

// The outside advertising service, as far as the game uses it: it reports once that it is ready, whether a
// banner occupies the bottom of the screen, and shows rewarded videos. Every event is raised on the main
// thread, never from inside the call that caused it.
class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;

  virtual bool IsInitialized() const = 0;
  // Raised once, on the main thread, when the service has finished its initialisation.
  Event<> Initialized;

  // A loaded banner is shown at once, at the bottom of the screen, until it is hidden.
  virtual bool IsBannerShown() const = 0;
  // Raised on the main thread when a banner has been loaded and is shown.
  Event<> BannerLoaded;

  // Whether a rewarded video is loaded and could be shown now.
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Shows a rewarded video for the placement. Its outcome comes later through the events below: a granted
  // reward is reported as VideoRewarded and then VideoClosed (a network may also report the reward shortly
  // after the close), a video closed early as VideoClosed alone, and a video that could not be loaded or
  // shown as one of the failures.
  virtual void ShowRewardedVideo(std::string_view placement) = 0;
  Event<const AdPlacementInfo&> VideoRewarded;
  Event<const AdErrorInfo&> VideoFailedToLoad;
  Event<const AdErrorInfo&> VideoFailedToShow;
  Event<> VideoClosed;
};

}  // namespace fl

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/services/advertising_service.hpp"
#include "engine/services/rewarded_video_script.hpp"
#include "engine/services/rewarded_video_stand_in.hpp"

namespace fl {

// The advertising service on this machine: it shows no real adverts. Its initialisation completes after a
// configurable delay of unscaled time, as a real service's network start-up would. It never shows a banner.
// A rewarded video is shown as a stand-in screen in the scene (RewardedVideoStandIn) that the player claims
// or closes, unless a script answers every video without showing anything.
class LocalAdvertisingService final : public AdvertisingService {
 public:
  static constexpr float kDefaultInitializationDelay = 0.5f;
  // The length of the stand-in's video, in seconds of real time.
  static constexpr float kVideoSeconds = 3.f;
  // The error codes this service reports.
  static constexpr int kErrorNoFill = 1;
  static constexpr int kErrorAlreadyShowing = 2;
  static constexpr int kErrorNotInitialized = 3;
  static constexpr int kErrorShowFailed = 4;
  // What a granted stand-in video pays, in the network's terms (the game gives its own reward).
  static constexpr const char* kRewardName = "Reward";
  static constexpr int kRewardAmount = 1;

  LocalAdvertisingService(Scene& scene, float initializationDelaySeconds = kDefaultInitializationDelay);
  LocalAdvertisingService(const LocalAdvertisingService&) = delete;
  LocalAdvertisingService& operator=(const LocalAdvertisingService&) = delete;
  ~LocalAdvertisingService() override;

  bool IsInitialized() const override { return initialized_; }
  bool IsBannerShown() const override { return false; }

  // Once initialised, while no video is under way, unless a script makes every video fail to load.
  bool IsRewardedVideoAvailable() const override;
  // While a video is shown (or its scripted answer is due), another one fails to show. Before the
  // initialisation has finished, a video fails to load.
  void ShowRewardedVideo(std::string_view placement) override;

  // From now on every rewarded video is answered by `script` and nothing is shown; nullopt brings the
  // stand-in screen back. A video already under way ends as it would have.
  void ScriptRewardedVideos(std::optional<RewardedVideoScript> script) { script_ = script; }
  const std::optional<RewardedVideoScript>& Script() const { return script_; }

  // The stand-in screen of the video being shown, or nullptr.
  RewardedVideoStandIn* StandIn() const { return standIn_.Get(); }

 private:
  struct ScriptedVideo {
    std::string placement;
    RewardedVideoScript script;
  };
  struct Refusal {
    bool toLoad = false;
    AdErrorInfo error;
  };

  void Tick();
  void OnStandInFinished(RewardedVideoOutcome outcome);
  // Raises the events of a video for `placement` that ended with `outcome`.
  void Report(const std::string& placement, RewardedVideoOutcome outcome);
  bool VideoUnderWay() const { return scripted_.has_value() || standInPlacement_.has_value(); }

  Scene& scene_;
  double readyAt_;
  bool initialized_ = false;
  int hook_ = 0;
  std::optional<RewardedVideoScript> script_;
  // The video whose scripted answer is due once its frames have passed.
  std::optional<ScriptedVideo> scripted_;
  // The video on the stand-in screen and its placement; a screen removed by anything but its own buttons
  // counts as closed.
  Handle<RewardedVideoStandIn> standIn_;
  std::optional<std::string> standInPlacement_;
  // Videos refused inside ShowRewardedVideo, reported on the next tick.
  std::vector<Refusal> refusals_;
};

}  // namespace fl

#pragma once

#include <string>
#include <vector>

#include "engine/services/advertising_service.hpp"
#include "engine/services/analytics_service.hpp"
#include "engine/services/remote_config.hpp"

namespace fl {

// Advertising whose initialisation, banner and rewarded videos a test drives by hand: it records the videos
// asked for, and the test reports their outcomes.
class ScriptedAdvertisingService final : public AdvertisingService {
 public:
  // The placements of the videos asked for, in order.
  std::vector<std::string> shownPlacements;
  bool videoAvailable = true;

  bool IsInitialized() const override { return initialized_; }
  void CompleteInitialization() {
    if (initialized_) return;
    initialized_ = true;
    Initialized.Invoke();
  }
  bool IsBannerShown() const override { return bannerShown_; }
  void ShowBanner() {
    if (bannerShown_) return;
    bannerShown_ = true;
    BannerLoaded.Invoke();
  }
  void HideBanner() { bannerShown_ = false; }

  bool IsRewardedVideoAvailable() const override { return videoAvailable; }
  void ShowRewardedVideo(std::string_view placement) override { shownPlacements.emplace_back(placement); }
  void Reward(const AdPlacementInfo& placement) { VideoRewarded.Invoke(placement); }
  void Close() { VideoClosed.Invoke(); }
  void FailToLoad(const AdErrorInfo& error) { VideoFailedToLoad.Invoke(error); }
  void FailToShow(const AdErrorInfo& error) { VideoFailedToShow.Invoke(error); }

 private:
  bool initialized_ = false;
  bool bannerShown_ = false;
};

// Analytics whose remote values a test sets and delivers by hand.
class ScriptedAnalyticsService final : public AnalyticsService {
 public:
  RemoteConfig config;

  void Deliver() { RemoteConfigUpdated.Invoke(); }

  std::string GetRemoteValue(std::string_view key, std::string_view defaultValue) const override {
    auto it = config.values.find(key);
    return it != config.values.end() ? it->second : std::string(defaultValue);
  }
  std::string ConfigText() const override { return config.ToText(); }
  std::string AbTestId() const override { return config.abTestId; }
  std::string AbVariantId() const override { return config.abVariantId; }
};

}  // namespace fl

#pragma once

#include "engine/scene/scene.hpp"
#include "engine/services/advertising_service.hpp"

namespace fl {

// The advertising service on this machine: it shows no real adverts; its initialisation completes after a
// configurable delay of unscaled time, as a real service's network start-up would. It never shows a banner.
class LocalAdvertisingService final : public AdvertisingService {
 public:
  static constexpr float kDefaultInitializationDelay = 0.5f;

  LocalAdvertisingService(Scene& scene, float initializationDelaySeconds = kDefaultInitializationDelay);
  LocalAdvertisingService(const LocalAdvertisingService&) = delete;
  LocalAdvertisingService& operator=(const LocalAdvertisingService&) = delete;
  ~LocalAdvertisingService() override;

  bool IsInitialized() const override { return initialized_; }
  bool IsBannerShown() const override { return false; }

 private:
  void Tick();

  Scene& scene_;
  double readyAt_;
  bool initialized_ = false;
  int hook_ = 0;
};

}  // namespace fl

#include "engine/services/local_advertising_service.hpp"

namespace fl {

LocalAdvertisingService::LocalAdvertisingService(Scene& scene, float initializationDelaySeconds)
    : scene_(scene), readyAt_(scene.GetClock().RealTime() + initializationDelaySeconds) {
  hook_ = scene_.AddFrameHook(FramePhase::AfterUpdate, [this] { Tick(); });
}

LocalAdvertisingService::~LocalAdvertisingService() {
  scene_.RemoveFrameHook(hook_);
}

void LocalAdvertisingService::Tick() {
  if (initialized_ || scene_.GetClock().RealTime() < readyAt_) return;
  initialized_ = true;
  scene_.RemoveFrameHook(hook_);
  Initialized.Invoke();
}

}  // namespace fl

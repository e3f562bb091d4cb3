#include "engine/services/local_advertising_service.hpp"

#include <utility>

namespace fl {

LocalAdvertisingService::LocalAdvertisingService(Scene& scene, float initializationDelaySeconds)
    : scene_(scene), readyAt_(scene.GetClock().RealTime() + initializationDelaySeconds) {
  hook_ = scene_.AddFrameHook(FramePhase::AfterUpdate, [this] { Tick(); });
}

LocalAdvertisingService::~LocalAdvertisingService() {
  scene_.RemoveFrameHook(hook_);
  if (RewardedVideoStandIn* standIn = standIn_.Get())
    standIn->Finished.Remove(this, &LocalAdvertisingService::OnStandInFinished);
}

bool LocalAdvertisingService::IsRewardedVideoAvailable() const {
  return initialized_ && !VideoUnderWay() &&
         (!script_ || script_->outcome != RewardedVideoOutcome::FailedToLoad);
}

void LocalAdvertisingService::ShowRewardedVideo(std::string_view placement) {
  if (!initialized_) {
    // Queued rather than raised, because callers rely on no event coming from inside this call.
    // The flag picks the load or the show failure event in Tick.
    refusals_.push_back({true, {kErrorNotInitialized, "The advertising service is not initialised yet"}});
  } else if (VideoUnderWay()) {
    refusals_.push_back({false, {kErrorAlreadyShowing, "A video is already showing"}});
  } else if (script_) {
    scripted_ = ScriptedVideo{std::string(placement), *script_};
  } else {
    RewardedVideoStandIn& standIn = RewardedVideoStandIn::Show(scene_, placement, kVideoSeconds);
    standIn.Finished.Add(this, &LocalAdvertisingService::OnStandInFinished);
    standIn_ = &standIn;
    standInPlacement_ = std::string(placement);
  }
}

void LocalAdvertisingService::Tick() {
  if (!initialized_ && scene_.GetClock().RealTime() >= readyAt_) {
    initialized_ = true;
    Initialized.Invoke();
  }
  // Handlers may ask for another video, which is refused or started anew, so each list is taken first.
  for (const Refusal& refusal : std::exchange(refusals_, {})) {
    (refusal.toLoad ? VideoFailedToLoad : VideoFailedToShow).Invoke(refusal.error);
  }
  // The count is tested before it is lowered: a value of 2 reports on the third pass through this
  // check, and 0 on the first.
  if (scripted_ && scripted_->script.afterFrames-- <= 0) {
    const ScriptedVideo video = *std::exchange(scripted_, std::nullopt);
    Report(video.placement, video.script.outcome);
  }
  if (standInPlacement_ && !standIn_.Alive()) {
    Report(*std::exchange(standInPlacement_, std::nullopt), RewardedVideoOutcome::Closed);
  }
}

void LocalAdvertisingService::OnStandInFinished(RewardedVideoOutcome outcome) {
  if (!standInPlacement_) return;
  // The handle and placement are both emptied before Report runs, so Tick does not report this
  // video a second time.
  standIn_.Reset();
  Report(*std::exchange(standInPlacement_, std::nullopt), outcome);
}

void LocalAdvertisingService::Report(const std::string& placement, RewardedVideoOutcome outcome) {
  switch (outcome) {
    case RewardedVideoOutcome::Rewarded:
      // As the networks do: the reward first, then the close.
      VideoRewarded.Invoke(AdPlacementInfo{placement, kRewardName, kRewardAmount});
      VideoClosed.Invoke();
      break;
    case RewardedVideoOutcome::Closed:
      VideoClosed.Invoke();
      break;
    case RewardedVideoOutcome::FailedToLoad:
      VideoFailedToLoad.Invoke(AdErrorInfo{kErrorNoFill, "No video could be loaded for " + placement});
      break;
    case RewardedVideoOutcome::FailedToShow:
      VideoFailedToShow.Invoke(
          AdErrorInfo{kErrorShowFailed, "The video for " + placement + " could not be shown"});
      break;
  }
}

}  // namespace fl

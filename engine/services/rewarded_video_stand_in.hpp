#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/services/rewarded_video_script.hpp"

namespace fl {

class Scene;
class UiButton;
class UiText;

// What the local advertising service shows instead of a rewarded video: a full-screen panel over every
// other canvas that names the placement and counts the video's length down in real time (a video plays on
// whatever the game's time scale is). "Claim reward" becomes usable once the countdown has run out;
// "Close" ends the video at any time without the reward. The shade behind the panel takes every press, so
// nothing of the game is reached while it is up.
class RewardedVideoStandIn : public Component {
 public:
  // Above the game's canvases.
  static constexpr int kSortingOrder = 1000;
  static constexpr const char* kObjectName = "Rewarded Video Stand-In";

  // Builds the screen as a new root object of `scene`, kept across scene loads (a video covers the whole
  // app, whatever the game loads meanwhile).
  static RewardedVideoStandIn& Show(Scene& scene, std::string_view placement, float videoSeconds);

  // Raised once, with Rewarded or Closed, when the player claims the reward or closes the video; the screen
  // removes itself at the end of that frame.
  Event<RewardedVideoOutcome> Finished;

  const std::string& Placement() const { return placement_; }
  // Seconds of the video still to watch before the reward can be claimed.
  float SecondsLeft() const;
  bool CanClaim() const { return SecondsLeft() <= 0.f; }

  // The buttons' actions; claiming does nothing until the countdown has run out.
  void Claim();
  void Close();

 protected:
  void Update() override;

 private:
  void Refresh();
  void Finish(RewardedVideoOutcome outcome);

  std::string placement_;
  double endsAt_ = 0.0;
  bool finished_ = false;
  UiText* countdown_ = nullptr;
  UiButton* claimButton_ = nullptr;
};

}  // namespace fl

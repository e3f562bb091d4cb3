#pragma once

namespace fl {

// How a rewarded video ends.
enum class RewardedVideoOutcome {
  Rewarded,      // watched to the end and the reward claimed: rewarded, then closed
  Closed,        // closed without the reward
  FailedToLoad,  // no video could be loaded
  FailedToShow,  // a video was loaded but could not be shown
};

// An answer given to every rewarded video without showing anything, `afterFrames` frames after it was asked
// for (0: in the first frame hook after the call), for runs without a window, tests and bots.
struct RewardedVideoScript {
  RewardedVideoOutcome outcome = RewardedVideoOutcome::Rewarded;
  int afterFrames = 0;
};

}  // namespace fl

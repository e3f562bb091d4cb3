#pragma once

#include <functional>
#include <string>

#include "game/core/forward.hpp"

namespace fl::GameMessages {

struct RewardMultiplyRequest {};

struct LevelRewardsMultiplied {};

struct AddLootboxesRequest {};

struct ExtraLootboxesAdded {};

struct PlayerReviveRequest {
  enum class ReviveRequestStatus : int {
    OFFERED = 0,
    REQUESTED = 1,
    CANCELED = 2,
    APPROVED = 3,
    FINISHED_SUCCESSFULLY = 4,
    FINISHED_WITH_ERROR = 5,
  };

  ReviveRequestStatus Status = ReviveRequestStatus::OFFERED;
  // The revive costs no rewarded video.
  bool IsFree = false;
};

// Asks for a rewarded video. The callbacks may run long after posting (a video lasts tens of seconds), so
// each poster checks its own state in them. Either callback may receive a null record: the success callback
// when no placement record is available, the closed callback when the video was closed without an error.
struct RequestRv {
  std::function<void(const AdPlacementInfo*)> SuccessCallback;
  std::function<void(const AdErrorInfo*)> ClosedCallback;
  std::string Placement;
};

struct ReviewRequest {
  enum class RequestStatus : int {
    REQUESTED = 0,
    ACCEPTED = 1,
    DECLINED = 2,
  };

  RequestStatus Status = RequestStatus::REQUESTED;
};

}  // namespace fl::GameMessages

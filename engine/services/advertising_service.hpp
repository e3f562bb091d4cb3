#pragma once

#include "engine/core/event.hpp"

namespace fl {

// The outside advertising service, as far as the game uses it so far: it reports once that it is ready, and
// whether a banner occupies the bottom of the screen.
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
};

}  // namespace fl

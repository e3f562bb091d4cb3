#pragma once

#include "engine/core/event.hpp"

namespace fl {

// The outside advertising service, as far as start-up needs it: it reports once that it is ready.
class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;

  virtual bool IsInitialized() const = 0;
  // Raised once, on the main thread, when the service has finished its initialisation.
  Event<> Initialized;
};

}  // namespace fl

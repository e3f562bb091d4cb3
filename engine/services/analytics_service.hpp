#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.hpp"

namespace fl {

// The outside analytics service that also delivers the remote configuration and the A/B test assignment.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // The value stored under `key` as text, or `defaultValue` when there is none.
  virtual std::string GetRemoteValue(std::string_view key, std::string_view defaultValue) const = 0;
  // The whole configuration as text, for the debug log.
  virtual std::string ConfigText() const = 0;
  // Empty when the player is in no test.
  virtual std::string AbTestId() const = 0;
  virtual std::string AbVariantId() const = 0;

  // Raised on the main thread whenever new remote values arrived (possibly several times per run).
  Event<> RemoteConfigUpdated;
};

}  // namespace fl

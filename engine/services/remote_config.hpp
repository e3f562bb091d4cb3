#pragma once

#include <map>
#include <string>
#include <string_view>

namespace fl {

// One delivery of remote configuration: values by key as text, and the A/B assignment.
struct RemoteConfig {
  std::map<std::string, std::string, std::less<>> values;
  std::string abTestId;
  std::string abVariantId;

  // Reads {"abTestId": "...", "abVariantId": "...", "values": {"KEY": "text" or number, ...}}; every member
  // is optional. Throws std::runtime_error with a clear message on anything else.
  static RemoteConfig Parse(std::string_view text);
  // The same JSON form, compact.
  std::string ToText() const;
};

}  // namespace fl

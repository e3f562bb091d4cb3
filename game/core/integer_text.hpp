#pragma once

#include <optional>
#include <string_view>

namespace fl {

// Reads a whole 32-bit integer: optional surrounding white space, an optional sign, decimal digits.
std::optional<int> TryParseInt(std::string_view text);

}  // namespace fl

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fl::app {

// The number the whole of `text` spells, when it lies in [min, max]; nullopt otherwise.
std::optional<std::int64_t> WholeNumber(std::string_view text, std::int64_t min, std::int64_t max);

// The command-line message for a value that is not such a number: "WHAT needs a whole number from MIN to
// MAX, not 'TEXT'".
std::string WholeNumberProblem(std::string_view what, std::string_view text, std::int64_t min,
                               std::int64_t max);

}  // namespace fl::app

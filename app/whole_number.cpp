/*
 * Parses a bounded command-line integer and words the complaint for one that does not fit.
 */
#include "app/whole_number.hpp"

#include <charconv>

namespace fl::app {

std::optional<std::int64_t> WholeNumber(std::string_view text, std::int64_t min, std::int64_t max) {
  std::int64_t value = 0;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so '12x' leaves ptr short of the end; a
  // value beyond 64 bits sets error.
  if (text.empty() || error != std::errc() || ptr != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return value;
}

std::string WholeNumberProblem(std::string_view what, std::string_view text, std::int64_t min,
                               std::int64_t max) {
  return std::string(what) + " needs a whole number from " + std::to_string(min) + " to " +
         std::to_string(max) + ", not '" + std::string(text) + "'";
}

}  // namespace fl::app

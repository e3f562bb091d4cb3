#include "engine/storage/number_text.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace fl {

std::string FloatToText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  // Floating-point from_chars is missing from some standard libraries we build with, so use a stream fixed to
  // the classic locale. It skips leading blanks, which a whole-text parse must not accept.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  std::istringstream stream{std::string(text)};
  stream.imbue(std::locale::classic());
  float value = 0.f;
  stream >> value;
  if (stream.fail() || stream.peek() != std::char_traits<char>::eof() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace fl

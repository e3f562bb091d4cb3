/*
 * Blends colours channel by channel and reads them from hex text. Parsing checks the leading # and
 * the length before it touches any digit pair. Each failure leaves through one throwing helper, so
 * the code after a check can rely on it.
 */
#include "engine/core/color.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/math.hpp"

namespace fl {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color Lerp(const Color& from, const Color& to, float t) {
  return {math::Lerp(from.r, to.r, t), math::Lerp(from.g, to.g, t), math::Lerp(from.b, to.b, t),
          math::Lerp(from.a, to.a, t)};
}

Color ParseHexColor(std::string_view text) {
  const auto fail = [&](const char* why) {
    throw std::invalid_argument("invalid colour \"" + std::string(text) + "\": " + why);
  };
  if (text.empty() || text.front() != '#') fail("expected #RRGGBB or #RRGGBBAA");
  const std::string_view digits = text.substr(1);
  if (digits.size() != 6 && digits.size() != 8) fail("expected 6 or 8 hex digits after #");
  // Alpha starts at 1 and is overwritten only when a fourth pair is present.
  float channels[4] = {0.f, 0.f, 0.f, 1.f};
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexDigit(digits[i]);
    const int low = HexDigit(digits[i + 1]);
    if (high < 0 || low < 0) fail("not a hex digit");
    // "80" gives 8 * 16 + 0 = 128, so about 0.502.
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace fl

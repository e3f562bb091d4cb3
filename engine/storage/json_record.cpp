#include "engine/storage/json_record.hpp"

#include <bit>
#include <cmath>

#include "engine/storage/number_text.hpp"

namespace fl::json::detail {
namespace {

// Enough of the offending value to recognise it in a message.
std::string Describe(const Value& found) {
  constexpr std::size_t kMaxLength = 40;
  std::string text = found.dump();
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

}  // namespace

void ThrowWrongValue(const std::string& path, std::string_view expected, const Value& found) {
  throw ParseError("field \"" + path + "\": expected " + std::string(expected) + ", got " + Describe(found));
}

std::int64_t ReadInteger(const Value& in, const std::string& path, std::int64_t min, std::int64_t max,
                         std::string_view expected) {
  if (!in.is_number_integer()) ThrowWrongValue(path, expected, in);
  if (in.is_number_unsigned()) {
    const std::uint64_t value = in.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(max)) ThrowWrongValue(path, expected, in);
    return static_cast<std::int64_t>(value);
  }
  const std::int64_t value = in.get<std::int64_t>();
  if (value < min || value > max) ThrowWrongValue(path, expected, in);
  return value;
}

Value FloatToValue(float value, const std::string& path) {
  if (!std::isfinite(value))
    throw EncodeError("field \"" + path + "\": " + FloatToText(value) + " has no JSON form");
  // The shortest text of a float read as a double; checked, since a rounding twice may in rare cases land on
  // a neighbouring float, and then the exact double of the float is written.
  const double shortest = Parse(FloatToText(value)).get<double>();
  const bool same =
      std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(value);
  return same ? shortest : static_cast<double>(value);
}

float FloatFromValue(const Value& in, const std::string& path) {
  if (!in.is_number()) ThrowWrongValue(path, "a number", in);
  const double value = in.get<double>();
  // Halfway between the largest float and the next power of two: anything from here on rounds to infinity.
  constexpr double kFloatOverflow = 0x1.ffffffp127;
  if (std::fabs(value) >= kFloatOverflow) ThrowWrongValue(path, "a number in float range", in);
  return static_cast<float>(value);
}

Value Codec<double>::Write(double value, const std::string& path) {
  if (!std::isfinite(value))
    throw EncodeError("field \"" + path + "\": a non-finite number has no JSON form");
  return value;
}

double Codec<double>::Read(const Value& in, const std::string& path) {
  if (!in.is_number()) ThrowWrongValue(path, "a number", in);
  return in.get<double>();
}

}  // namespace fl::json::detail

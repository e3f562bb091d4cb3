/*
 * Converts single JSON values into C++ values, one FieldType reader per type. Each reader returns
 * true after setting `out`, or returns false with `problem` filled in and `out` untouched, which
 * is what lets a field keep its default after a bad value. The vector readers and the array form
 * of a colour share ReadNumbers.
 */
#include "engine/assets/field_types.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace fl::assets {
namespace {

// Reads an array of exactly `count` numbers into `out`.
bool ReadNumbers(const json::Value& value, float* out, std::size_t count, const char* what,
                 std::string& problem) {
  if (!value.is_array() || value.size() != count) {
    problem = Expected(what, value);
    return false;
  }
  // All elements are checked before the first is stored, so [1, 2, "x"] does not leave a
  // half-written vector behind.
  for (std::size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) {
      problem = Expected(what, value);
      return false;
    }
  }
  for (std::size_t i = 0; i < count; ++i) out[i] = value[i].get<float>();
  return true;
}

}  // namespace

std::string Expected(const char* what, const json::Value& value) {
  // Arrays are described by their length, so a vec3 given two numbers reads "expected an array of
  // 3 numbers, found an array of 2".
  const std::string found =
      value.is_array() ? "an array of " + std::to_string(value.size()) : value.type_name();
  return std::string("expected ") + what + ", found " + found;
}

bool FieldType<bool>::Read(const json::Value& value, bool& out, std::string& problem) {
  if (!value.is_boolean()) {
    problem = Expected("true or false", value);
    return false;
  }
  out = value.get<bool>();
  return true;
}

bool FieldType<int>::Read(const json::Value& value, int& out, std::string& problem) {
  // A number written with a fraction or exponent is accepted if its value is whole: 3.0 passes,
  // 3.5 is refused.
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::trunc(number) != number) {
      problem = "expected an integer, found " + value.dump();
      return false;
    }
  } else if (!value.is_number()) {
    problem = Expected("an integer", value);
    return false;
  }
  // A double holds every 32-bit integer exactly, so the comparison is precise at the limits:
  // 2147483647 passes and 2147483648 is refused.
  const double number = value.get<double>();
  const bool unsignedTooLarge = value.is_number_unsigned() &&
                                value.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<int>::max()};
  if (unsignedTooLarge || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    problem = "integer " + value.dump() + " is outside the 32-bit range";
    return false;
  }
  // The range check has to come first, because casting a double that does not fit into an int is
  // undefined behaviour.
  out = value.is_number_float() ? static_cast<int>(number) : value.get<int>();
  return true;
}

bool FieldType<float>::Read(const json::Value& value, float& out, std::string& problem) {
  if (!value.is_number()) {
    problem = Expected("a number", value);
    return false;
  }
  out = value.get<float>();
  return true;
}

bool FieldType<double>::Read(const json::Value& value, double& out, std::string& problem) {
  if (!value.is_number()) {
    problem = Expected("a number", value);
    return false;
  }
  out = value.get<double>();
  return true;
}

bool FieldType<std::string>::Read(const json::Value& value, std::string& out, std::string& problem) {
  if (!value.is_string()) {
    problem = Expected("a string", value);
    return false;
  }
  out = value.get<std::string>();
  return true;
}

bool FieldType<glm::vec2>::Read(const json::Value& value, glm::vec2& out, std::string& problem) {
  return ReadNumbers(value, &out.x, 2, "an array of 2 numbers", problem);
}

bool FieldType<glm::vec3>::Read(const json::Value& value, glm::vec3& out, std::string& problem) {
  return ReadNumbers(value, &out.x, 3, "an array of 3 numbers", problem);
}

bool FieldType<glm::vec4>::Read(const json::Value& value, glm::vec4& out, std::string& problem) {
  return ReadNumbers(value, &out.x, 4, "an array of 4 numbers", problem);
}

bool FieldType<Color>::Read(const json::Value& value, Color& out, std::string& problem) {
  constexpr const char* kWhat = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)])";
  if (value.is_string()) {
    // ParseHexColor signals malformed text by throwing; it is caught here so that a bad colour
    // becomes an ordinary problem and reading goes on.
    try {
      out = ParseHexColor(value.get<std::string>());
      return true;
    } catch (const std::invalid_argument&) {
      problem = std::string("expected ") + kWhat + ", found " + value.dump();
      return false;
    }
  }
  // Alpha starts at 1, so [1, 0, 0] gives an opaque red.
  float channels[4] = {0.f, 0.f, 0.f, 1.f};
  // Anything but an array of four is tried as three numbers, so an array of two or a non-array
  // fails inside ReadNumbers with the colour message.
  const std::size_t count = value.is_array() && value.size() == 4 ? 4 : 3;
  if (!ReadNumbers(value, channels, count, kWhat, problem)) return false;
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace fl::assets

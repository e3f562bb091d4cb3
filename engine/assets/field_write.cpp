/*
 * Prints a float as its shortest round-trip text, then parses that text as a double for JSON.
 */
#include "engine/assets/field_write.hpp"

#include <charconv>
#include <cstdlib>

namespace fl::assets {

json::Value WriteNumber(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

}  // namespace fl::assets

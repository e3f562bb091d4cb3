#include "engine/storage/json.hpp"

namespace fl::json {
namespace {

std::string Dump(const Value& value, int indent) {
  try {
    return value.dump(indent);
  } catch (const Value::type_error& error) {
    throw EncodeError(std::string("cannot write JSON: ") + error.what());
  }
}

// nlohmann prefixes messages with "[json.exception.parse_error.101] "; the rest is the useful part.
std::string WithoutExceptionTag(const char* message) {
  const std::string_view text(message);
  const std::size_t tagEnd = text.find("] ");
  return std::string(tagEnd == std::string_view::npos ? text : text.substr(tagEnd + 2));
}

}  // namespace

std::string Compact(const Value& value) {
  return Dump(value, -1);
}

std::string Pretty(const Value& value) {
  return Dump(value, 4);
}

Value Parse(std::string_view text) {
  try {
    return Value::parse(text.begin(), text.end());
  } catch (const Value::parse_error& error) {
    throw ParseError("invalid JSON: " + WithoutExceptionTag(error.what()));
  }
}

}  // namespace fl::json

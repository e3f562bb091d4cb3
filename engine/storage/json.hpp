#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fl::json {

// Objects keep their members in insertion order, which is the order stored texts are compared in.
using Value = nlohmann::ordered_json;

// A text that is not JSON, or JSON that does not fit the record read from it.
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value that has no JSON text: a string that is not valid UTF-8, a non-finite float.
class EncodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text as stored: no white space, members in insertion order, UTF-8 written as is (only quotes,
// backslashes and control characters are escaped).
std::string Compact(const Value& value);

// Indented by 4 spaces, for debug logs.
std::string Pretty(const Value& value);

// Arrays and objects nested deeper than this are refused: writing such a value out recurses once per level,
// and a damaged text could otherwise exhaust the stack. Content nests far less.
inline constexpr std::size_t kMaxNestingDepth = 256;

// The whole text must be one JSON value (nothing but white space may follow it). Throws ParseError for
// anything else, including numbers beyond double range and nesting deeper than kMaxNestingDepth.
Value Parse(std::string_view text);

}  // namespace fl::json

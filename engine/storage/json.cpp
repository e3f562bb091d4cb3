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

// Where `text` first opens more than kMaxNestingDepth arrays or objects, or npos. Brackets inside strings do
// not count. Linear and without recursion, so it is safe on any input.
std::size_t FindTooDeepNesting(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNestingDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

// "line 1, column 257", counted as nlohmann counts: lines from 1, columns from 1 after the last line break.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

}  // namespace

std::string Compact(const Value& value) {
  return Dump(value, -1);
}

std::string Pretty(const Value& value) {
  return Dump(value, 4);
}

Value Parse(std::string_view text) {
  if (const std::size_t tooDeep = FindTooDeepNesting(text); tooDeep != std::string_view::npos) {
    throw ParseError("invalid JSON: nesting deeper than " + std::to_string(kMaxNestingDepth) + " levels at " +
                     LineAndColumn(text, tooDeep));
  }
  try {
    return Value::parse(text.begin(), text.end());
  } catch (const Value::exception& error) {
    // Syntax errors, and numbers too large for a double (1e309), which nlohmann reports as out of range.
    throw ParseError("invalid JSON: " + WithoutExceptionTag(error.what()));
  }
}

}  // namespace fl::json

/*
 * Builds a test name in one pass over the text, carrying only the name so far and a flag saying
 * that the next character starts a word.
 */
#include "tests/support/param_cases.hpp"

#include <cctype>

namespace fl::test {
namespace {

// Marks that say something in a case's text, spelled as words.
std::string_view WordFor(char mark) {
  switch (mark) {
    case '-':
      return "minus";
    case '+':
      return "plus";
    case '.':
      return "point";
    case ',':
      return "comma";
    case ':':
      return "colon";
    case ';':
      return "semicolon";
    case '#':
      return "hash";
    case '%':
      return "percent";
    case '$':
      return "dollar";
    case '\'':
      return "quote";
    case '\\':
      return "backslash";
    case '{':
      return "lBrace";
    case '}':
      return "rBrace";
    default:
      return {};
  }
}

bool IsNamePart(char c) {
  // The cast matters for bytes above 127: a negative char would be undefined behaviour in isalnum.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::string TestNamePart(std::string_view text) {
  std::string name;
  bool wordStart = false;
  auto append = [&](char c) {
    // The first word keeps its case because the name is still empty: "-1" gives "minus1".
    if (wordStart && !name.empty()) {
      const bool digits = std::isdigit(static_cast<unsigned char>(name.back())) != 0 &&
                          std::isdigit(static_cast<unsigned char>(c)) != 0;
      if (digits) name += '_';  // "1 2" stays two numbers
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    name += c;
    wordStart = false;
  };
  for (char c : text) {
    if (IsNamePart(c)) {
      append(c);
      continue;
    }
    wordStart = true;
    const std::string_view word = WordFor(c);
    if (word.empty()) continue;
    for (char w : word) append(w);
    // append cleared the flag, so it is set again for the text after the mark: "#a" gives "hashA".
    wordStart = true;
  }
  // Text made only of separators, such as "()", ends up here too.
  return name.empty() ? "empty" : name;
}

}  // namespace fl::test

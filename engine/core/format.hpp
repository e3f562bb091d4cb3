#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/format_arg.hpp"
#include "engine/core/number_format.hpp"

namespace fl {

// Composite formatting: Format("Difficulty for level {0} is {1}", 3, 1.5) -> "Difficulty for level 3 is 1.5".
//
// A format item is {index[,alignment][:format]}: index picks the argument (any order, any number of times),
// alignment pads with spaces to that many characters (right-aligned, or left-aligned when negative;
// characters are counted as UTF-8 code points), and format is a number format as in FormatNumber.
// "{{" and "}}" stand for literal braces; all other text, UTF-8 included, is copied untouched.
// A malformed pattern (unmatched brace, bad index or alignment, index past the arguments) throws
// std::invalid_argument naming the pattern and the position.
std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatComposite(pattern, list);
}

}  // namespace fl

#pragma once

#include <string>
#include <string_view>

#include "engine/core/format_arg.hpp"

namespace fl {

// Formats one value the way a "{0:format}" item does, with invariant separators ("," groups, "." decimals).
//
// Numbers accept:
//  - ""        integers in full; floats and doubles as the shortest text that reads back as the same value,
//              in exponent form ("1E-05", "1.5E+20") when the decimal exponent is below -4 or at least
//              max(digit count, 9) for floats and max(digit count, 17) for doubles. "G" and "R" mean the
//              same.
//  - "Fn"      fixed with n decimals (default 2); "Nn" the same with thousands groups; "Dn" integers only,
//              zero-padded to n digits.
//  - custom    patterns of 0 (digit always shown), # (digit when significant), "," (groups between
//              placeholders, divides by 1000 before the point or at the end), "." (decimal point) and
//              "%" (multiplies by 100), with literal text before or after the digits ('quoted' or \escaped
//              when it would otherwise be special): "#,0", "0.#", "0.00", "$#,0.##", "0%".
// Rounding is half away from zero on the value's shortest decimal digits: 2.5 -> "3", 2.675 "F2" -> "2.68".
// A value that rounds to zero prints without a minus sign. bool prints "True"/"False"; text prints as it is;
// both ignore the format. Unsupported or malformed formats throw std::invalid_argument.
std::string FormatNumber(const FormatArg& value, std::string_view format = {});

}  // namespace fl

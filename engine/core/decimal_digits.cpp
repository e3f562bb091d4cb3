/*
 * Turns numbers into decimal digits with a separate point position, then rounds and splits them as
 * text. Floating-point values pass through scientific notation, while integers are printed
 * directly. Both paths strip trailing zeros, and rounding strips them again, so the digits stay in
 * one normal form. Callers round first and then take the integer and fraction parts.
 */
#include "engine/core/decimal_digits.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace fl {

namespace {

void StripTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// Reads std::to_chars scientific output such as "-2.675e+00".
DecimalDigits FromScientific(const char* begin, const char* end) {
  DecimalDigits result;
  const char* p = begin;
  if (p != end && *p == '-') {
    result.negative = true;
    ++p;
  }
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') result.digits += *p;
  }
  // to_chars does not terminate its output, so the exponent is read within [p + 1, end) only.
  int exponent = 0;
  if (p != end) {
    const char* digits = p + 1;
    // from_chars accepts a minus sign but not a plus.
    if (digits != end && *digits == '+') ++digits;
    std::from_chars(digits, end, exponent);
  }
  // Zero keeps its sign here, so -0.0 stays negative with no digits and point 0.
  if (result.digits.find_first_not_of('0') == std::string::npos) {
    result.digits.clear();
    return result;
  }
  // Scientific form has one digit before its point and this form has none, hence the extra 1:
  // "-2.675e+00" becomes digits 2675 with point 1.
  result.point = exponent + 1;
  StripTrailingZeros(result.digits);
  return result;
}

template <class Float>
DecimalDigits FromFloatingPoint(Float value) {
  char buffer[64];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return FromScientific(buffer, written.ptr);
}

}  // namespace

DecimalDigits DecimalDigits::Of(double value) {
  return FromFloatingPoint(value);
}

DecimalDigits DecimalDigits::Of(float value) {
  return FromFloatingPoint(value);
}

DecimalDigits DecimalDigits::OfInteger(bool negative, unsigned long long magnitude) {
  DecimalDigits result;
  if (magnitude == 0) return result;
  char buffer[32];
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  result.negative = negative;
  result.digits.assign(buffer, written.ptr);
  // Set before stripping, since the zeros still count towards the size: 1200 becomes digits 12
  // with point 4.
  result.point = static_cast<int>(result.digits.size());
  StripTrailingZeros(result.digits);
  return result;
}

void DecimalDigits::RoundToDecimals(int decimals) {
  // The number of leading digits that survive. For 2.675 to 2 decimals it is 3; the next digit is
  // 5, so 267 becomes 268.
  const long long keep = static_cast<long long>(point) + decimals;
  if (keep >= static_cast<long long>(digits.size())) return;
  // The first digit lies beyond the rounding position, so the value is too small to round up.
  if (keep < 0) {
    digits.clear();
    return;
  }
  const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  // A 9 that rounds up becomes a trailing zero and is dropped, carrying into the digit before it.
  if (roundUp) {
    while (!digits.empty() && digits.back() == '9') digits.pop_back();
    if (digits.empty()) {
      // 0.99..9 x 10^point rounds up to 0.1 x 10^(point + 1).
      digits = "1";
      ++point;
    } else {
      ++digits.back();
    }
  }
  StripTrailingZeros(digits);
}

std::string DecimalDigits::IntegerPart() const {
  if (point <= 0) return {};
  std::string part(static_cast<std::size_t>(point), '0');
  // Pads with zeros or cuts the fraction: digits 12 with point 4 give "1200", digits 2675 with
  // point 1 give "2".
  part.replace(0, std::min(digits.size(), part.size()), digits, 0, std::min(digits.size(), part.size()));
  return part;
}

std::string DecimalDigits::FractionPart(int count) const {
  std::string part(static_cast<std::size_t>(count), '0');
  for (int i = 0; i < count; ++i) {
    // Negative for zeros between the point and the first digit: 0.05 has point -1, so two places
    // give "05".
    const long long index = static_cast<long long>(point) + i;
    if (index >= 0 && index < static_cast<long long>(digits.size()))
      part[static_cast<std::size_t>(i)] = digits[static_cast<std::size_t>(index)];
  }
  return part;
}

}  // namespace fl

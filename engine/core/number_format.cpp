/*
 * Turns one FormatArg into text under a number format. FormatNumber visits the value with
 * ValueFormatter, which converts numbers to DecimalDigits and passes them to FormatDigits; that
 * chooses General for an empty format, Standard for a letter with optional digits, and Custom for
 * the rest. Layout, rounding and scaling then work on decimal digits instead of the binary value.
 * Bools, text, NaN and infinities bypass the format, so even an invalid one raises no error for
 * them.
 */
#include "engine/core/number_format.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/core/decimal_digits.hpp"

namespace fl {

namespace {

// Digit counts past which the default text of a float or double switches to exponent form.
constexpr int kFloatGeneralDigits = 9;
constexpr int kDoubleGeneralDigits = 17;
// Enough that no 64-bit integer ever prints in exponent form.
constexpr int kIntegerGeneralDigits = 20;
// Guards against a stray format asking for a huge string.
constexpr int kMaxPrecision = 100;

[[noreturn]] void Unsupported(std::string_view format, const char* why) {
  throw std::invalid_argument("invalid number format \"" + std::string(format) + "\": " + why);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A comma goes before a digit when the count of digits left is a multiple of three: "1234567" gets
// them at i = 1 and i = 4, giving "1,234,567". The input must carry no sign, as it would be
// counted as a digit.
std::string Grouped(const std::string& integer) {
  std::string out;
  out.reserve(integer.size() + integer.size() / 3);
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
    out += integer[i];
  }
  return out;
}

// Zero gets no minus. Fixed and Custom round before calling this, so the test sees the rounded
// value.
std::string Sign(const DecimalDigits& number) {
  return number.negative && !number.IsZero() ? "-" : "";
}

// Takes the number by value because rounding changes it in place.
std::string Fixed(DecimalDigits number, int decimals, bool grouping) {
  number.RoundToDecimals(decimals);
  std::string integer = number.IntegerPart();
  if (integer.empty()) integer = "0";
  std::string out = Sign(number) + (grouping ? Grouped(integer) : integer);
  if (decimals > 0) out += "." + number.FractionPart(decimals);
  return out;
}

std::string General(const DecimalDigits& number, int generalDigits) {
  if (number.IsZero()) return "0";
  const int digitCount = static_cast<int>(number.digits.size());
  // Here point is the number of digits before the decimal point, negative when zeros follow it.
  // With a limit of 9, the digit "1" with point 10 prints as "1E+09", while point 9 stays plain.
  // On the small side, point -3 (0.0001) is still plain and point -4 gives "1E-05".
  const bool exponentForm = number.point > std::max(digitCount, generalDigits) || number.point < -3;
  std::string out = Sign(number);
  if (!exponentForm) {
    const std::string integer = number.IntegerPart();
    out += integer.empty() ? "0" : integer;
    const int decimals = digitCount - number.point;
    if (decimals > 0) out += "." + number.FractionPart(decimals);
    return out;
  }
  out += number.digits[0];
  if (digitCount > 1) out += "." + number.digits.substr(1);
  const int exponent = number.point - 1;
  out += exponent < 0 ? "E-" : "E+";
  const std::string magnitude = std::to_string(std::abs(exponent));
  if (magnitude.size() < 2) out += '0';
  return out + magnitude;
}

// "F2", "N0", "D5": one letter and an optional precision.
bool IsStandard(std::string_view format) {
  // The cast matters because std::isalpha is undefined for negative char values, which UTF-8 bytes
  // can be.
  if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
  for (char c : format.substr(1)) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

int Precision(std::string_view format, int fallback) {
  if (format.size() == 1) return fallback;
  // A letter and at most three digits keep std::stoi far from overflow. Leading zeros count, so
  // "F0007" is rejected while "F007" means 7.
  if (format.size() > 4) Unsupported(format, "precision too large");
  const int precision = std::stoi(std::string(format.substr(1)));
  if (precision > kMaxPrecision) Unsupported(format, "precision too large");
  return precision;
}

std::string Standard(const DecimalDigits& number, std::string_view format, bool integer, int generalDigits) {
  switch (std::toupper(static_cast<unsigned char>(format[0]))) {
    case 'F':
      return Fixed(number, Precision(format, 2), false);
    case 'N':
      return Fixed(number, Precision(format, 2), true);
    case 'D': {
      if (!integer) Unsupported(format, "D is for integers");
      std::string digits = number.IntegerPart();
      // The precision is a minimum digit count that leaves out the sign: -5 as "D3" gives "-005".
      // The fallback of 1 still yields "0" when IntegerPart is empty.
      const auto width = static_cast<std::size_t>(Precision(format, 1));
      if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
      return Sign(number) + digits;
    }
    case 'G':
    case 'R':
      if (format.size() > 1 && format != "G0" && format != "g0") Unsupported(format, "G takes no precision");
      return General(number, generalDigits);
    default:
      Unsupported(format, "unknown format letter");
  }
}

// A custom pattern split into literal text around one run of digit placeholders.
struct CustomPattern {
  std::string prefix;
  std::string suffix;
  // Without a placeholder the number's digits are left out and only the sign and literal text are
  // printed.
  bool hasPlaceholder = false;
  // Counts integer placeholders from the first '0' onward: "#,##0" gives 1, "0##" gives 3.
  int minInteger = 0;
  bool grouping = false;
  int shift = 0;  // Powers of ten from "%" and scaling commas.
  // The position of the last '0' after the point, while maxFraction counts all placeholders there:
  // "0.0#0#" gives 3 and 4.
  int minFraction = 0;
  int maxFraction = 0;
};

// Walks the format once, with part moving only forward from Prefix to Suffix. A comma's meaning
// depends on what follows, so commas are held in pendingCommas: another integer placeholder turns
// them into grouping, the end of the integer digits into scaling. In "#,##0," the first comma
// groups and the last divides by 1000.
CustomPattern ParseCustom(std::string_view format) {
  CustomPattern pattern;
  enum class Part { Prefix, Integer, Fraction, Suffix } part = Part::Prefix;
  bool seenZero = false;
  int pendingCommas = 0;  // Commas since the last integer placeholder.
  // Commas right before the point or the end of the digits divide by 1000 each.
  const auto endInteger = [&] {
    pattern.shift -= 3 * pendingCommas;
    pendingCommas = 0;
  };
  const auto literal = [&](std::string_view text) {
    // Pending commas must be settled before part changes. Text after a digit closes the run, so
    // the second '0' in "0 0" throws.
    if (part == Part::Integer) endInteger();
    if (part == Part::Integer || part == Part::Fraction) part = Part::Suffix;
    (part == Part::Prefix ? pattern.prefix : pattern.suffix) += text;
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const bool inNumber = part == Part::Integer || part == Part::Fraction;
    if (c == '0' || c == '#') {
      if (part == Part::Suffix) Unsupported(format, "digit placeholders must be in one run");
      pattern.hasPlaceholder = true;
      if (part == Part::Prefix) part = Part::Integer;
      if (part == Part::Integer) {
        if (pendingCommas > 0) pattern.grouping = true;
        pendingCommas = 0;
        seenZero = seenZero || c == '0';
        if (seenZero) ++pattern.minInteger;
      } else {
        ++pattern.maxFraction;
        if (c == '0') pattern.minFraction = pattern.maxFraction;
      }
    } else if (c == '.' && (part == Part::Prefix || part == Part::Integer)) {
      endInteger();
      part = Part::Fraction;
    } else if (c == '.' && part == Part::Fraction) {
      continue;  // Only the first point counts.
    } else if (c == ',' && inNumber) {
      if (part == Part::Integer) ++pendingCommas;
    } else if (c == ';') {
      Unsupported(format, "sections separated by ';' are not supported");
    } else if ((c == 'E' || c == 'e') && inNumber) {
      Unsupported(format, "exponent patterns are not supported");
    } else if (c == '\'' || c == '"') {
      const std::size_t close = format.find(c, i + 1);
      if (close == std::string_view::npos) Unsupported(format, "unclosed quote");
      literal(format.substr(i + 1, close - i - 1));
      // The loop's own increment then steps past the closing quote.
      i = close;
    } else if (c == '\\') {
      if (i + 1 == format.size()) Unsupported(format, "nothing after \\");
      literal(format.substr(++i, 1));
    } else {
      // The sign scales by 100 and is also printed, so 0.25 as "0%" gives "25%". Quoted or
      // escaped, it is only text.
      if (c == '%') pattern.shift += 2;
      literal(format.substr(i, 1));
    }
  }
  // When the format ends within the integer digits, nothing else has settled the trailing commas:
  // "0,," needs this for its shift of -6.
  if (part == Part::Integer) endInteger();
  return pattern;
}

std::string Custom(DecimalDigits number, std::string_view format) {
  const CustomPattern pattern = ParseCustom(format);
  std::string digits;
  if (pattern.hasPlaceholder) {
    // Scaling has to come before rounding: 0.256 as "0%" becomes 25.6 and then 26, whereas
    // rounding first would leave 0.
    number.Shift(pattern.shift);
    number.RoundToDecimals(pattern.maxFraction);
    std::string integer = number.IntegerPart();
    const auto minInteger = static_cast<std::size_t>(pattern.minInteger);
    // Zeros are added before grouping so that they are grouped too: 7 as "0,000" gives "0,007".
    if (integer.size() < minInteger) integer.insert(0, minInteger - integer.size(), '0');
    digits = pattern.grouping ? Grouped(integer) : integer;
    std::string fraction = number.FractionPart(pattern.maxFraction);
    // Drops optional trailing zeros but keeps those a '0' asked for: 1.5 as "0.0##" ends as "1.5".
    while (static_cast<int>(fraction.size()) > pattern.minFraction && fraction.back() == '0')
      fraction.pop_back();
    if (!fraction.empty()) digits += "." + fraction;
  }
  // The minus goes before the prefix, so -5 as "(0)" gives "-(5)".
  return Sign(number) + pattern.prefix + digits + pattern.suffix;
}

std::string FormatDigits(const DecimalDigits& number, std::string_view format, bool integer,
                         int generalDigits) {
  if (format.empty()) return General(number, generalDigits);
  // A lone letter counts as standard, so an unknown one throws, while "kg" fails the test and
  // becomes literal text in Custom.
  if (IsStandard(format)) return Standard(number, format, integer, generalDigits);
  return Custom(number, format);
}

template <class Float>
std::string FormatFloat(Float value, std::string_view format, int generalDigits) {
  // These values have no decimal digits, so they must be caught before DecimalDigits::Of.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return FormatDigits(DecimalDigits::Of(value), format, false, generalDigits);
}

struct ValueFormatter {
  std::string_view format;

  std::string operator()(long long value) const {
    // Negating in unsigned arithmetic also covers the lowest long long, -9223372036854775808,
    // whose magnitude does not fit in a long long.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return FormatDigits(DecimalDigits::OfInteger(value < 0, magnitude), format, true, kIntegerGeneralDigits);
  }
  std::string operator()(unsigned long long value) const {
    return FormatDigits(DecimalDigits::OfInteger(false, value), format, true, kIntegerGeneralDigits);
  }
  // Kept apart from double so that the digits are made from the float itself and its shorter limit
  // applies.
  std::string operator()(float value) const { return FormatFloat(value, format, kFloatGeneralDigits); }
  std::string operator()(double value) const { return FormatFloat(value, format, kDoubleGeneralDigits); }
  std::string operator()(bool value) const { return value ? "True" : "False"; }
  std::string operator()(std::string_view text) const { return std::string(text); }
};

}  // namespace

std::string FormatNumber(const FormatArg& value, std::string_view format) {
  return std::visit(ValueFormatter{format}, value.Get());
}

}  // namespace fl

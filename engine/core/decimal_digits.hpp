#pragma once

#include <string>

namespace fl {

// A number as decimal digits, value = 0.digits x 10^point. Number formats round on these digits rather
// than on the binary value, so 2.675 rounds like the "2.675" it prints as.
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // No leading or trailing zeros; empty for zero.
  int point = 0;

  // The shortest digits that read back as exactly this value.
  static DecimalDigits Of(double value);
  static DecimalDigits Of(float value);
  static DecimalDigits OfInteger(bool negative, unsigned long long magnitude);

  bool IsZero() const { return digits.empty(); }
  // Multiplies by 10^places.
  void Shift(int places) { point += IsZero() ? 0 : places; }
  // Keeps at most `decimals` digits after the point, rounding half away from zero.
  void RoundToDecimals(int decimals);
  // The digits before the point; empty when the value is below 1.
  std::string IntegerPart() const;
  // The first `count` digits after the point, zeros included.
  std::string FractionPart(int count) const;
};

}  // namespace fl

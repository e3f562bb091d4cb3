#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace fl {

// One argument of a composite format: an integer, a float, a double, a bool or text. Text is referred to,
// not copied, so a FormatArg lives only as long as the call it is built for.
class FormatArg {
 public:
  using Value = std::variant<long long, unsigned long long, float, double, bool, std::string_view>;

  template <class Integer>
  requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool> && !std::is_same_v<Integer, char>)
      FormatArg(Integer value) {  // NOLINT(google-explicit-constructor): arguments convert implicitly
    if constexpr (std::is_signed_v<Integer>) {
      value_ = static_cast<long long>(value);
    } else {
      value_ = static_cast<unsigned long long>(value);
    }
  }
  FormatArg(float value) : value_(value) {}           // NOLINT(google-explicit-constructor)
  FormatArg(double value) : value_(value) {}          // NOLINT(google-explicit-constructor)
  FormatArg(bool value) : value_(value) {}            // NOLINT(google-explicit-constructor)
  FormatArg(std::string_view text) : value_(text) {}  // NOLINT(google-explicit-constructor)
  FormatArg(const std::string& text)
      : value_(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
  FormatArg(const char* text)              // NOLINT(google-explicit-constructor)
      : value_(text ? std::string_view(text) : std::string_view()) {}
  // A single char is ambiguous (a letter or a small number); pass a string or an int instead.
  FormatArg(char) = delete;

  const Value& Get() const { return value_; }

 private:
  Value value_;
};

}  // namespace fl

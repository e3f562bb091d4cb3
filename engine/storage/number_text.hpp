#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fl {

// Locale-independent number texts shared by the preference store and the JSON helpers.

// The shortest decimal text that reads back to exactly `value` ("0.1", "1e+20", "-3").
std::string FloatToText(float value);

// The whole text as a decimal int32 ("-12"); none when it has other characters or is out of range.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// The whole text as a finite float ("0.5", "-1e3", "7"); none otherwise.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace fl

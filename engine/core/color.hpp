#pragma once

#include <string_view>

namespace fl {

// A linear RGBA colour, each channel nominally in [0, 1].
struct Color {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 1.f;

  static const Color White;
  static const Color Black;
  static const Color Clear;
  static const Color Red;
  static const Color Green;
  static const Color Blue;
  static const Color Yellow;
  static const Color Cyan;
  static const Color Magenta;
  static const Color Gray;

  friend bool operator==(const Color&, const Color&) = default;
};

inline const Color Color::White{1.f, 1.f, 1.f, 1.f};
inline const Color Color::Black{0.f, 0.f, 0.f, 1.f};
inline const Color Color::Clear{0.f, 0.f, 0.f, 0.f};
inline const Color Color::Red{1.f, 0.f, 0.f, 1.f};
inline const Color Color::Green{0.f, 1.f, 0.f, 1.f};
inline const Color Color::Blue{0.f, 0.f, 1.f, 1.f};
inline const Color Color::Yellow{1.f, 1.f, 0.f, 1.f};
inline const Color Color::Cyan{0.f, 1.f, 1.f, 1.f};
inline const Color Color::Magenta{1.f, 0.f, 1.f, 1.f};
inline const Color Color::Gray{0.5f, 0.5f, 0.5f, 1.f};

// Per-channel interpolation, alpha included; t is clamped to [0, 1].
Color Lerp(const Color& from, const Color& to, float t);

// Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); alpha is 1 when left out.
// Throws std::invalid_argument for any other text.
Color ParseHexColor(std::string_view text);

}  // namespace fl

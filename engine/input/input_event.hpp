#pragma once

#include <cstdint>

namespace fl {

// Keys the game and its debug tools read. Values are stable: recordings store them.
enum class Key : std::int32_t {
  Unknown = 0,
  A = 'a',
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Escape = 256,
  Space,
  Enter,
  Shift,  // either shift key
};

// One input happening, in screen pixels with the origin at the bottom left and y up.
struct InputEvent {
  enum class Kind : std::int32_t { PointerDown = 0, PointerUp = 1, PointerMove = 2, KeyDown = 3, KeyUp = 4 };

  Kind kind = Kind::PointerMove;
  float x = 0.f;
  float y = 0.f;
  Key key = Key::Unknown;

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace fl

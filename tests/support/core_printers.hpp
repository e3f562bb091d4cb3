#pragma once

#include <ostream>

#include "engine/core/color.hpp"
#include "engine/core/rect.hpp"
#include "tests/support/param_cases.hpp"

// How the core value types print on failure; found by GoogleTest through the fl namespace.
namespace fl {

inline void PrintTo(const Rect& r, std::ostream* os) {
  test::PrintFields(os, "x", r.x, "y", r.y, "width", r.width, "height", r.height);
}
inline void PrintTo(const Color& c, std::ostream* os) {
  test::PrintFields(os, "r", c.r, "g", c.g, "b", c.b, "a", c.a);
}

}  // namespace fl

#pragma once

#include "engine/core/rect.hpp"

namespace fl {

// The device screen as the UI sees it: pixels, density and the safe area (the part free of cut-outs and
// rounded corners), in pixels from the bottom left.
struct ScreenInfo {
  int width = 540;
  int height = 960;
  float dpi = 160.f;
  Rect safeArea{0.f, 0.f, 540.f, 960.f};
};

// Pixels of `dp` density-independent pixels (160 dp to the inch).
inline float DpToPixels(const ScreenInfo& screen, float dp) {
  return screen.dpi * dp / 160.f;
}

}  // namespace fl

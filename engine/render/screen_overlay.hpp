#pragma once

#include "engine/render/draw_collector.hpp"

namespace fl {

// A component that draws into the screen overlay (positions in pixels from the bottom left), after the
// screen-space labels: the UI canvas. Sources draw in creation order; each orders its own draws through
// their sorting order.
class ScreenOverlaySource {
 public:
  virtual ~ScreenOverlaySource() = default;
  virtual void CollectScreenDraws(DrawCollector& collector, int pixelWidth, int pixelHeight) = 0;
};

}  // namespace fl

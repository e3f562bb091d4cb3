#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/rect.hpp"
#include "engine/render/screen_overlay.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/canvas_group.hpp"

namespace fl {

class Graphic;

// The root of a screen-space UI. Its layout is made for `referenceResolution` (phone portrait) and scaled
// to the screen: the scale follows the width, the height, or a blend (`matchWidthOrHeight` 0..1, in log
// space so halving one and doubling the other balance out). Its graphics draw over every camera, in
// hierarchy order (later siblings and children on top); canvases with a higher `sortingOrder` draw on top.
class Canvas : public Component, public ScreenOverlaySource {
 public:
  static constexpr float kReferenceWidth = 540.f;
  static constexpr float kReferenceHeight = 960.f;

  glm::vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
  float matchWidthOrHeight = 0.f;
  int sortingOrder = 0;

  static Rect ReferenceRect() { return {0.f, 0.f, kReferenceWidth, kReferenceHeight}; }

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas's own rectangle in canvas units: the whole screen.
  Rect RootRect() const;
  // A rectangle in canvas units as screen pixels, and back.
  Rect ToScreen(const Rect& canvasRect) const;
  glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const;

  // Visits every active, enabled graphic in draw order with the canvas-group effect on it.
  void ForEachGraphic(const std::function<void(Graphic&, const CanvasGroup::Effect&)>& visit) const;
  // The topmost raycast target under the screen point, or nullptr.
  Graphic* Raycast(const glm::vec2& screenPoint) const;

  void CollectScreenDraws(DrawCollector& collector, int pixelWidth, int pixelHeight) override;

 private:
  glm::vec2 ScreenSize() const;
};

}  // namespace fl

/*
 * Converts between canvas units and screen pixels, and walks the canvas's object tree to hit-test
 * and draw its graphics. Both uses share one parent-first walk, which carries the combined group
 * effect down to each graphic. Scale and root rectangle are worked out from the current screen
 * size on each call, so a resize needs no notification.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace fl {

namespace {

// UI draws above the screen-space labels of the world.
constexpr int kUiSortingBase = 1 << 20;
// Spaces the canvases' starting orders: sortingOrder 1 starts 16384 above sortingOrder 0, which
// leaves that many draw orders before two canvases overlap.
constexpr int kDrawsPerCanvasOrder = 1 << 14;

// Takes `effect` by value: each child starts from its parent's result, and one sibling's groups do
// not leak into the next. An inactive object cuts off its whole subtree.
void Visit(Object& object, CanvasGroup::Effect effect,
           const std::function<void(Graphic&, const CanvasGroup::Effect&)>& visit) {
  if (!object.ActiveSelf()) return;
  CanvasGroup::Apply(object, effect);
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    if (graphic->Enabled()) visit(*graphic, effect);
  }
  const Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    Visit(transform.GetChild(i).GetObject(), effect, visit);
}

}  // namespace

glm::vec2 Canvas::ScreenSize() const {
  if (const UiSystem* ui = UiSystem::Find(GetScene())) {
    const ScreenInfo screen = ui->Screen();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
  }
  // Without a UI system the screen counts as the reference size, which gives a scale of 1.
  return referenceResolution;
}

float Canvas::ScaleFactor() const {
  const glm::vec2 screen = ScreenSize();
  // Keeps zero or negative sizes away from the logarithms and gives callers a scale they can
  // divide by.
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) {
    return 1.f;
  }
  const float byWidth = std::log2(screen.x / referenceResolution.x);
  const float byHeight = std::log2(screen.y / referenceResolution.y);
  // With a 540x960 reference, a 1080x960 screen and a match of 0.5, the logs are 1 and 0, so the
  // scale is 2^0.5, about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

Rect Canvas::RootRect() const {
  const glm::vec2 size = ScreenSize() / ScaleFactor();
  return {0.f, 0.f, size.x, size.y};
}

Rect Canvas::ToScreen(const Rect& canvasRect) const {
  const float scale = ScaleFactor();
  return {canvasRect.x * scale, canvasRect.y * scale, canvasRect.width * scale, canvasRect.height * scale};
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& screenPoint) const {
  return screenPoint / ScaleFactor();
}

void Canvas::ForEachGraphic(const std::function<void(Graphic&, const CanvasGroup::Effect&)>& visit) const {
  if (!IsActiveAndEnabled()) return;
  Visit(GetObject(), CanvasGroup::Effect{}, visit);
}

Graphic* Canvas::Raycast(const glm::vec2& screenPoint) const {
  const glm::vec2 point = ScreenToCanvas(screenPoint);
  Graphic* top = nullptr;
  ForEachGraphic([&](Graphic& graphic, const CanvasGroup::Effect& effect) {
    if (!graphic.raycastTarget || !effect.blocksRaycasts) return;
    const auto* rect = graphic.GetComponent<RectTransform>();
    // No early exit: later graphics lie on top, so the last hit has to win.
    if (rect && rect->CanvasRect().Contains(point)) top = &graphic;
  });
  return top;
}

void Canvas::CollectScreenDraws(DrawCollector& collector, int pixelWidth, int pixelHeight) {
  const Rect root = RootRect();
  if (root.width <= 0.f || root.height <= 0.f) return;
  // Laid out for the screen the input sees, drawn to whatever the target is.
  UiDrawContext context{
      collector,
      {static_cast<float>(pixelWidth) / root.width, static_cast<float>(pixelHeight) / root.height},
      1.f,
      kUiSortingBase + sortingOrder * kDrawsPerCanvasOrder};
  ForEachGraphic([&](Graphic& graphic, const CanvasGroup::Effect& effect) {
    const auto* rect = graphic.GetComponent<RectTransform>();
    if (!rect || effect.alpha <= 0.f) return;
    const Rect r = rect->CanvasRect();
    // One context serves the whole walk, so the alpha must be set again for each graphic.
    context.alpha = effect.alpha;
    graphic.Draw(context, {r.x * context.pixelsPerUnit.x, r.y * context.pixelsPerUnit.y,
                           r.width * context.pixelsPerUnit.x, r.height * context.pixelsPerUnit.y});
  });
}

}  // namespace fl

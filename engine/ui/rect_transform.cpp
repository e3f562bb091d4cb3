/*
 * Works out where a UI element lies by walking up its parents. Place recurses to the nearest
 * canvas or to a parent without a RectTransform, then each level on the way back computes its
 * rectangle with LocalRect and adds its own scale to the space. CanvasRect maps the result to
 * canvas units. Nothing is cached, so a changed anchor or scale shows in the next call.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"

namespace fl {

Rect MapRect(const RectTransform::Space& space, const Rect& rect) {
  const glm::vec2 min = space.Map({rect.xMin(), rect.yMin()});
  const glm::vec2 max = space.Map({rect.xMax(), rect.yMax()});
  return Rect::MinMax(min.x, min.y, max.x, max.y);
}

Rect RectTransform::LocalRect(const Rect& parentRect) const {
  const glm::vec2 parentMin(parentRect.xMin(), parentRect.yMin());
  const glm::vec2 parentSize(parentRect.width, parentRect.height);
  const glm::vec2 anchoredMin = parentMin + anchorMin * parentSize;
  const glm::vec2 anchoredMax = parentMin + anchorMax * parentSize;
  // With a parent 400 wide, anchors 0 and 1, sizeDelta -40 and pivot 0.5, the width is 360, the
  // pivot point 200 and the left edge 20.
  const glm::vec2 size = anchoredMax - anchoredMin + sizeDelta;
  const glm::vec2 pivotPoint = anchoredMin + (anchoredMax - anchoredMin) * pivot + anchoredPosition;
  const glm::vec2 min = pivotPoint - pivot * size;
  return {min.x, min.y, size.x, size.y};
}

RectTransform::Placement RectTransform::Place() const {
  // An element with a canvas ends the recursion: its own anchors and scale are not used.
  if (const Canvas* canvas = GetComponent<Canvas>()) return {canvas->RootRect(), Space{}};
  Placement parent{Canvas::ReferenceRect(), Space{}};
  if (Transform* up = GetTransform().Parent()) {
    if (const auto* parentRect = up->GetObject().GetComponent<RectTransform>()) parent = parentRect->Place();
  }
  const Rect rect = LocalRect(parent.rect);
  const glm::vec2 scale(GetTransform().LocalScale());
  const glm::vec2 pivotPoint = rect.Position() + pivot * rect.Size();
  // q in this space is pivotPoint + scale * (q - pivotPoint) in the parent's space.
  Space space;
  // This is the formula above with the constant part split off. A pivot point of 100 and scale 2
  // give origin -100, so 150 maps to 200 while 100 stays where it is.
  space.origin = parent.space.Map(pivotPoint * (glm::vec2(1.f) - scale));
  space.scale = parent.space.scale * scale;
  return {rect, space};
}

Rect RectTransform::CanvasRect() const {
  const Placement placement = Place();
  return MapRect(placement.space, placement.rect);
}

void RectTransform::Stretch(const glm::vec2& min, const glm::vec2& max) {
  anchorMin = min;
  anchorMax = max;
  anchoredPosition = glm::vec2(0.f);
  sizeDelta = glm::vec2(0.f);
}

}  // namespace fl

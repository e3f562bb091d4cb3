#pragma once

#include <glm/glm.hpp>

#include "engine/core/rect.hpp"
#include "engine/scene/component.hpp"

namespace fl {

// Where a UI element sits inside its parent's rectangle, in canvas units (reference pixels, origin bottom
// left, y up). The anchors are fractions of the parent's rectangle; when both anchors of an axis agree the
// element has a fixed size (`sizeDelta`), otherwise it stretches between them and `sizeDelta` is added to the
// stretched size. `anchoredPosition` moves the pivot away from its anchored spot. The object's local scale
// scales the element (and its children) about its pivot.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.f};
  glm::vec2 sizeDelta{100.f};

  // Maps points of this element's own space (the space its rectangle is given in) to canvas units.
  struct Space {
    glm::vec2 origin{0.f};
    glm::vec2 scale{1.f};
    glm::vec2 Map(const glm::vec2& point) const { return origin + scale * point; }
  };

  // The rectangle in the parent's space, before this element's own scale.
  Rect LocalRect(const Rect& parentRect) const;
  // The rectangle in canvas units, scales of this element and its ancestors applied.
  Rect CanvasRect() const;
  // The size of the rectangle in the parent's space.
  glm::vec2 Size() const { return Place().rect.Size(); }
  // This element's rectangle in its own space, and that space.
  struct Placement {
    Rect rect;
    Space space;
  };
  Placement Place() const;
  // Sets the anchors and offsets so the element spans exactly `min`..`max` of its parent (fractions).
  void Stretch(const glm::vec2& min, const glm::vec2& max);
};

// The rectangle of `rect` mapped through `space`.
Rect MapRect(const RectTransform::Space& space, const Rect& rect);

}  // namespace fl

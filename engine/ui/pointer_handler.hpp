#pragma once

#include <glm/glm.hpp>

namespace fl {

// One pointer happening delivered to the UI, in screen pixels from the bottom left.
struct PointerEventData {
  glm::vec2 position{0.f};
  glm::vec2 pressPosition{0.f};
};

// Implemented by UI components that react to the pointer. A press goes to the first handler on the pressed
// graphic's object or its ancestors; that handler gets the release too, and a click when the release is
// over it again.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  virtual void OnPointerClick(const PointerEventData& /*event*/) {}
};

}  // namespace fl

/*
 * Fades all the graphics under a button to the colour of its new state, with a duration of 0 when
 * the change is instant. Graphics added beneath it after the first state change are not tinted.
 */
#include "game/ui/multi_graphics_button.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"

namespace fl {

void MultiGraphicsButton::DoStateTransition(SelectionState state, bool instant) {
  if (!collected_) {
    for (Graphic* graphic : GetObject().GetComponentsInChildren<Graphic>(true))
      graphics_.emplace_back(graphic);
    collected_ = true;
  }
  const Color target = colors.ColorOf(state);
  const float duration = instant ? 0.f : colors.fadeDuration;
  for (const Handle<Graphic>& graphic : graphics_) {
    if (graphic) graphic->CrossFadeColor(target, duration, true);
  }
}

}  // namespace fl

/*
 * Looks up a state by index and applies its colour and scale, checking the range first so that a
 * bad index changes nothing.
 */
#include "game/ui/sprite_renderer_progress_item.hpp"

#include <stdexcept>
#include <string>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"

namespace fl {

void SpriteRendererProgressItem::SetStateIndex(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= states.size()) {
    throw std::out_of_range("progress item " + GetObject().Name() + " has no state " + std::to_string(index));
  }
  const State& state = states[static_cast<std::size_t>(index)];
  // Without a sprite the scale is still applied.
  if (sprite) sprite->color = state.color;
  GetTransform().SetLocalScale(glm::vec3(1.f) * state.scale);
}

}  // namespace fl

#pragma once

#include <vector>

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class SpriteRenderer;

// The world-space counterpart of SpriteProgressItem: each state gives the sprite a colour and its object a
// uniform scale.
class SpriteRendererProgressItem : public Component {
 public:
  struct State {
    fl::Color color = fl::Color::White;
    float scale = 1.f;
    fl::Color Color() const { return color; }
    float Scale() const { return scale; }
  };

  std::vector<State> states;
  SpriteRenderer* sprite = nullptr;

  // Throws std::out_of_range for a state the item has none for.
  void SetStateIndex(int index);
};

}  // namespace fl

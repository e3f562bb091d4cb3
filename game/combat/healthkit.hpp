#pragma once

#include "engine/scene/component.hpp"

namespace fl {

// Heals the current player on demand. Designers wire it up by its name "Use" (an animation clip's event).
class Healthkit : public Component {
 public:
  float healthAmount = 50.f;

  void Use();
};

}  // namespace fl

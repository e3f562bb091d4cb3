#pragma once

#include "engine/scene/component.hpp"

namespace fl {

// Heals the current player on demand (wired to whatever designers hook it to).
class Healthkit : public Component {
 public:
  float healthAmount = 50.f;

  void Use() const;
};

}  // namespace fl

#pragma once

#include "engine/scene/component.hpp"

namespace fl {

// Named places on the player's rig that effects start from.
class PlayerHierarchy : public Component {
 public:
  Transform* leftEye = nullptr;
  Transform* rightEye = nullptr;

  Transform* LeftEye() const { return leftEye; }
  Transform* RightEye() const { return rightEye; }
};

}  // namespace fl

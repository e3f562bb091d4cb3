#pragma once

#include "engine/scene/component.hpp"

namespace fl {

// Marks the place on a two-handed weapon where the second hand grips it. An enemy's PlayerIK finds it
// below the character once the weapon is in the hand.
class TwoHandedGripPoint : public Component {};

}  // namespace fl

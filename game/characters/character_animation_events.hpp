#pragma once

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

namespace fl {

// Answers the events the character's clips raise by name on its animated object. A gun attack's "Shoot"
// fires the held gun (the character controller listens to onShoot); melee "Hit" and the footsteps "FootR" /
// "FootL" are marked in the clips but need no reaction.
class CharacterAnimationEvents : public Component {
 public:
  Event<> onShoot;

  void Shoot() { onShoot.Invoke(); }
  void Hit() {}
  void FootR() {}
  void FootL() {}
};

}  // namespace fl

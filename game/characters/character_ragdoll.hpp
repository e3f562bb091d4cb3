#pragma once

#include <glm/glm.hpp>

namespace fl {

// What a character's controller and its death behaviours need of the ragdoll that hangs on its bones: let it
// fall (with its own settings), stand it up again, hand it back to the animation, and move it with the body.
class CharacterRagdoll {
 public:
  virtual ~CharacterRagdoll() = default;
  virtual void Kill() = 0;
  virtual void Resurrect() = 0;
  // The ragdoll follows the animated bones again and pushes nothing.
  virtual void SetKinematicMode() = 0;
  virtual void Teleport(const glm::vec3& position) = 0;
};

}  // namespace fl

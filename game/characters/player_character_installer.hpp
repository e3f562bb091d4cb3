#pragma once

#include "engine/di/container.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class Animator;
class RagdollPuppet;

// The parts of one character, bound for the components below it: its animator and its ragdoll (each the
// single instance found in the hierarchy below the installer, inactive objects included). Each character
// has its own container, a child of the scene's services, so two characters never clash, and an enemy built
// in the middle of a level is bound like the player.
class PlayerCharacterInstaller : public Component {
 public:
  // The installer on the object or its nearest ancestor that has one, or nullptr.
  static PlayerCharacterInstaller* Find(Object& object);

  // The character's bindings, made on first use (the whole character exists by then).
  di::Container& Bindings();
  Animator* CharacterAnimator() { return Bindings().TryResolve<Animator>(); }
  RagdollPuppet* Ragdoll() { return Bindings().TryResolve<RagdollPuppet>(); }

 private:
  std::unique_ptr<di::Container> bindings_;
};

}  // namespace fl

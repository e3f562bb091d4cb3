/*
 * Gives each character its own container, looking upwards for the installer and downwards for the
 * parts it binds.
 */
#include "game/characters/player_character_installer.hpp"

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/ragdoll/ragdoll_puppet.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

namespace {

// Binds the first T below `root` (inactive objects included), when there is one.
template <class T>
void BindFound(di::Container& container, Object& root) {
  if (T* found = root.GetComponentInChildren<T>(true)) container.Bind<T>(*found);
}

}  // namespace

PlayerCharacterInstaller* PlayerCharacterInstaller::Find(Object& object) {
  return object.GetComponentInParent<PlayerCharacterInstaller>();
}

// The search runs once, so a part added after the first call is not bound, and a part not found
// stays unbound.
di::Container& PlayerCharacterInstaller::Bindings() {
  if (!bindings_) {
    bindings_ = std::make_unique<di::Container>(&GetScene().Services());
    BindFound<Animator>(*bindings_, GetObject());
    BindFound<RagdollPuppet>(*bindings_, GetObject());
  }
  return *bindings_;
}

}  // namespace fl

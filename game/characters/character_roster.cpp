/*
 * Keeps one roster per scene in the scene's services, where controllers enter themselves and
 * static accessors find them.
 */
#include "game/characters/character_roster.hpp"

#include <memory>

#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"

namespace fl {

CharacterRoster& CharacterRoster::Of(Scene& scene) {
  if (auto* roster = scene.Services().TryResolve<CharacterRoster>()) return *roster;
  return scene.Services().BindOwned(std::make_unique<CharacterRoster>());
}

// Unlike Of, this never creates a roster, so callers must handle nullptr.
CharacterRoster* CharacterRoster::Current() {
  Scene* scene = Scene::Current();
  return scene ? scene->Services().TryResolve<CharacterRoster>() : nullptr;
}

// The side picks the slot, so enabling a second enemy replaces the first and leaves the player
// untouched.
void CharacterRoster::Enabled(PlayerController& controller) {
  (controller.IsEnemy() ? enemy_ : player_) = Handle<PlayerController>(&controller);
}

}  // namespace fl

#pragma once

#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_set.hpp"
#include "game/characters/player_ai.hpp"

namespace fl {

// PlayerAI's content fields: "playerController" (an object path, default the AI's own object),
// "enableDelay" (seconds, not negative) and "enemyBehaviour" (the name of a content/enemy_behaviours file).
const assets::FieldSet<PlayerAI>& PlayerAIFields();

// The "PlayerAI" component type and its "EnableAI" method called by name.
void RegisterPlayerAI(assets::ContentRegistry& registry);

}  // namespace fl

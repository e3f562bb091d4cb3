#pragma once

#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_set.hpp"
#include "game/characters/player_controller.hpp"

namespace fl {

const assets::FieldSet<PlayerController>& PlayerControllerFields();

// The controller and its per-character installer as template components.
void RegisterPlayerController(assets::ContentRegistry& registry);

}  // namespace fl

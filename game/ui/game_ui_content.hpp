#pragma once

#include "engine/assets/content_registry.hpp"

namespace fl {

// Registers the game's screens and UI widgets as template components.
void RegisterGameUiContent(assets::ContentRegistry& registry);

}  // namespace fl

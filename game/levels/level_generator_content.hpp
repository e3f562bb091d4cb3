#pragma once

#include <string_view>

#include "engine/assets/content_registry.hpp"

namespace fl {

struct LevelGeneratorSettings;

// Content folder of the generator's settings: content/level_generators/<Name>.json.
inline constexpr std::string_view kLevelGeneratorsFolder = "level_generators";
// The settings the game generates its levels with.
inline constexpr std::string_view kLevelGeneratorName = "Level Generator";

// Registers the LevelGeneratorSettings asset kind; every field is optional and keeps its default.
void RegisterLevelGeneratorContent(assets::ContentRegistry& registry);

void ReadLevelGeneratorSettings(LevelGeneratorSettings& settings, assets::FieldReader& fields);

}  // namespace fl

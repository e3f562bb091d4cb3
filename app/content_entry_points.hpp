#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_reach.hpp"

namespace fl::app {

// Assets the gameplay scene takes by name (the others it reaches through their references).
inline constexpr std::string_view kUiTemplate = "UI";
inline constexpr std::string_view kSkillCardsArchetype = "Skill Cards";
// Animation controllers of the bonus chest (its lid) and of the tutorial's pointing hand.
inline constexpr std::string_view kChestAnimator = "Chest";
inline constexpr std::string_view kTutorialHandAnimator = "Tutorial Hand";

// Every asset the game loads by name: the gameplay scene's templates and configuration assets, and the
// predefined levels Level0, Level1, ... up to the first missing number.
std::vector<assets::EntryPoint> GameEntryPoints(const assets::ContentDatabase& content);

// The game's reach rules: its entry points and, per kind, what should have referred to an unreached asset.
assets::ReachRules GameReachRules();

}  // namespace fl::app

#pragma once

#include <string_view>

#include "engine/assets/content_registry.hpp"

namespace fl {

// Content folder of animation controllers: content/animators/<Name>.json (subfolders allowed).
inline constexpr std::string_view kAnimatorsFolder = "animators";

// Registers the "animators" kind: each file becomes an AnimatorController (parameters, layers, states with
// their clips or blend trees, transitions and state behaviours). Clips are named by their "clips" assets;
// behaviour types by the names registered in StateBehaviourTypes::Game() before content loads.
void RegisterAnimatorContent(assets::ContentRegistry& registry);

}  // namespace fl

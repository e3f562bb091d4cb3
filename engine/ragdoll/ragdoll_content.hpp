#pragma once

#include <string_view>

#include "engine/assets/content_registry.hpp"

namespace fl {

// Content folder of ragdoll settings: content/ragdolls/<Name>.json.
inline constexpr std::string_view kRagdollsFolder = "ragdolls";

// Registers the "ragdolls" kind (RagdollSettings) and the component type "RagdollPuppet" (field "settings":
// a ragdolls asset).
void RegisterRagdollContent(assets::ContentRegistry& registry);

}  // namespace fl

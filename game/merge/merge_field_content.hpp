#pragma once

#include <string_view>

#include "engine/assets/content_registry.hpp"

namespace fl {

// The template of the gameplay scene's merge field.
inline constexpr std::string_view kMergeFieldTemplate = "Merge Field";

// Registers the merge field's components: the field, its builder, the tiles' damage labels, the debug
// utilities, the merge effect and the installer.
void RegisterMergeFieldContent(assets::ContentRegistry& registry);

}  // namespace fl

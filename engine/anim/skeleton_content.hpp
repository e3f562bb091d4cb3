#pragma once

#include "engine/assets/content_registry.hpp"

namespace fl {

// The component type "Skeleton" (no fields) for templates.
void RegisterSkeletonContent(assets::ContentRegistry& registry);

}  // namespace fl

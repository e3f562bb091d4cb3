#pragma once

#include "engine/assets/content_database.hpp"
#include "engine/scene/scene.hpp"

namespace fl::app {

// A designer's contact sheet: every merge item template in one row, named below, seen by its own camera that
// covers the whole screen (of width / height `aspect`). Everything else in the scene is deactivated.
void BuildItemContactSheet(Scene& scene, const assets::ContentDatabase& content, float aspect);

}  // namespace fl::app

#pragma once

#include <filesystem>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_problem.hpp"

namespace fl {

// Screens that never appear: a screen shows only when a UiService names it, or a tab of a bottom menu that
// is shown names it (a placeholder tab never opens), or a shown bottom menu names it as its main menu. Each
// outermost tree (a template no other tree nests, or a scene) is looked at as built; a screen nobody shows
// is reported at that tree's file as "Path/To/Object:ComponentType".
std::vector<assets::ContentProblem> CheckScreensShown(const assets::ContentDatabase& content,
                                                      const std::filesystem::path& contentDir);

}  // namespace fl

#pragma once

#include <filesystem>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_problem.hpp"

namespace fl {

// Recipes a recipe database can never apply: the merge takes the first recipe of a pair of kinds (either
// way round), so a later recipe of the same two kinds never merges. Reported at the later recipe's file,
// for every recipe database of the content's outermost trees.
std::vector<assets::ContentProblem> CheckShadowedRecipes(const assets::ContentDatabase& content,
                                                         const std::filesystem::path& contentDir);

// Elements a recipe database's element progression unlocks that none of its recipes takes: offered to the
// player, they never merge. Reported at the progression's entry.
std::vector<assets::ContentProblem> CheckElementsMerge(const assets::ContentDatabase& content,
                                                       const std::filesystem::path& contentDir);

}  // namespace fl

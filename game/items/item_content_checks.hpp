#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_problem.hpp"
#include "game/items/items_database.hpp"

namespace fl {

// What reading one file cannot see: two kinds of the database with the same id (save data could not tell
// them apart) and loops in the parent lists (the child tests would never end). Problems are located at the
// database's `file`, at the entry concerned: "archetypes[3]".
std::vector<assets::ContentProblem> CheckItemsDatabase(const ItemsDatabase& database,
                                                       const std::string& file);

// Every item kind of the content that `database` does not list, at the kind's own file: the inventory and
// the level generator find kinds only through the database.
std::vector<assets::ContentProblem> CheckEveryKindListed(const ItemsDatabase& database,
                                                         const assets::ContentDatabase& content);

// Both for the loaded content's "Items Database" (a problem of its own when there is none). `contentDir`
// is the folder the content was loaded from; problems name files as the loader does ("content/...").
std::vector<assets::ContentProblem> CheckItemsContent(const assets::ContentDatabase& content,
                                                      const std::filesystem::path& contentDir);

}  // namespace fl

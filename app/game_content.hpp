#pragma once

#include <filesystem>
#include <memory>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_registry.hpp"

namespace fl::app {

// The game's asset kinds and component types, registered once per process.
assets::ContentRegistry& GameContentRegistry();

// Loads and checks the whole content folder. Throws assets::ContentError listing every problem.
std::unique_ptr<assets::ContentDatabase> LoadGameContent(const std::filesystem::path& contentDir);

}  // namespace fl::app

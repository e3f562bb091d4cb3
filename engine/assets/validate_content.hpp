#pragma once

#include <filesystem>
#include <ostream>

#include "engine/assets/content_registry.hpp"

namespace fl::assets {

// The validate-content tool: loads the content folder with the registry's kinds and component types. Prints
// "content OK: N assets" on `out` and returns 0, or prints every problem line on `err` and returns 2.
int RunValidateContent(const ContentRegistry& registry, const std::filesystem::path& dir, std::ostream& out,
                       std::ostream& err);
// As above with ContentRegistry::Game().
int RunValidateContent(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

}  // namespace fl::assets

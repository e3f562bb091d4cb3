/*
 * Chooses the content and saved-progress folders from a fixed order of candidates; a folder given
 * by the caller is returned without checking that it exists.
 */
#include "app/paths.hpp"

#include <cstdlib>

namespace fl::app {

std::filesystem::path ResolveContentDir(const std::optional<std::string>& given) {
  if (given) return *given;
  const std::filesystem::path installed = FORGELINE_INSTALLED_CONTENT_DIR;
  if (std::filesystem::is_directory(installed)) return installed;
  return FORGELINE_SOURCE_CONTENT_DIR;
}

std::filesystem::path ResolveDataDir(const std::optional<std::string>& given) {
  if (given) return *given;
  // A variable that is set but empty counts as unset, here and for HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "forgeline";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "forgeline";
  }
  // With neither variable to go by, the result depends on the folder the program was started from.
  return std::filesystem::current_path() / "forgeline-data";
}

}  // namespace fl::app

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fl::app {

// The content folder: the given one, else the installed share folder, else the source tree's content/.
std::filesystem::path ResolveContentDir(const std::optional<std::string>& given);

// Where saved progress lives: the given folder, else $XDG_DATA_HOME/forgeline, else ~/.local/share/forgeline.
std::filesystem::path ResolveDataDir(const std::optional<std::string>& given);

}  // namespace fl::app

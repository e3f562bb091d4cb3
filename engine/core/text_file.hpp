#pragma once

#include <filesystem>
#include <string>

namespace fl {

// Reads a whole file as bytes into `text`. False when it cannot be opened or read.
bool ReadTextFile(const std::filesystem::path& file, std::string& text);

}  // namespace fl

#pragma once

#include <filesystem>
#include <string>

#include "app/options.hpp"

namespace fl::app {

// Throws std::runtime_error naming `file` when a save at the end of the run could not write it: the file is
// a folder, or its folder is missing or not writable. `what` names the file's role ("the recording").
void CheckOutputFile(const std::filesystem::path& file, const std::string& what);

// Checks the run's --record and --dump-state files before the run, so a long session is not played only to
// fail when it saves.
void CheckOutputFiles(const Options& options);

}  // namespace fl::app

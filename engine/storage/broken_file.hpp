#pragma once

#include <chrono>
#include <filesystem>

namespace fl {

// Moves an unreadable store file out of the way, with its "-wal" and "-shm" side files, so a fresh one can
// be started while the old one stays for inspection. The new name is "<file>.broken-YYYYMMDD-HHMMSS" (UTC
// at `when`), with "-2", "-3", ... added when that name is taken. Nothing is ever deleted or overwritten.
// Returns the new path of the main file. Throws std::filesystem::filesystem_error when a move fails.
std::filesystem::path MoveAsideBrokenFile(const std::filesystem::path& file,
                                          std::chrono::system_clock::time_point when);

}  // namespace fl

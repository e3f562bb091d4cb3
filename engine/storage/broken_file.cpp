/*
 * Renames a store file and its side files to an unused, time-stamped name. The full target name is
 * settled before anything moves, and the side files then take the same base name, so the set still
 * belongs together.
 */
#include "engine/storage/broken_file.hpp"

#include <ctime>
#include <string>

namespace fl {
namespace {

const char* const kSideFileSuffixes[] = {"-wal", "-shm"};

// Appends to the whole file name, extension included: "a.db" with "-wal" gives "a.db-wal" in the
// same directory.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  return path.parent_path() / (path.filename().string() + suffix);
}

std::string UtcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// A name is free only when neither the main file nor any side file of that name exists, so the moved files
// stay together under one name.
bool NameIsFree(const std::filesystem::path& candidate) {
  // The link itself is examined, not its target, so a dangling symbolic link also counts as taken.
  if (std::filesystem::exists(std::filesystem::symlink_status(candidate))) return false;
  for (const char* suffix : kSideFileSuffixes) {
    if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(candidate, suffix)))) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path MoveAsideBrokenFile(const std::filesystem::path& file,
                                          std::chrono::system_clock::time_point when) {
  const std::string base = ".broken-" + UtcStamp(when);
  std::filesystem::path target = WithSuffix(file, base);
  for (int counter = 2; !NameIsFree(target); ++counter) {
    target = WithSuffix(file, base + "-" + std::to_string(counter));
  }
  // The main file goes first: if it is missing or cannot be moved, this throws before any side
  // file is touched.
  std::filesystem::rename(file, target);
  for (const char* suffix : kSideFileSuffixes) {
    const std::filesystem::path side = WithSuffix(file, suffix);
    if (std::filesystem::exists(std::filesystem::symlink_status(side))) {
      std::filesystem::rename(side, WithSuffix(target, suffix));
    }
  }
  return target;
}

}  // namespace fl

/*
 * Tries out the files a run will write at its end, before the run starts. CheckOutputFiles picks
 * the ones that were asked for, and CheckOutputFile opens the partial file beside each and removes
 * it again if it was not there before.
 */
#include "app/output_files.hpp"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fl::app {

void CheckOutputFile(const std::filesystem::path& file, const std::string& what) {
  const std::string cannot = "cannot write " + what + " " + file.string() + ": ";
  if (std::filesystem::is_directory(file)) throw std::runtime_error(cannot + "it is a folder");
  // Saves write beside the target and rename, so that is the file to try.
  const std::filesystem::path partial = file.string() + ".partial";
  std::error_code error;
  // Remembered so that a partial file left from earlier is not deleted below; opening in append
  // mode keeps its bytes too.
  const bool existed = std::filesystem::exists(partial, error);
  if (!std::ofstream(partial, std::ios::binary | std::ios::app)) {
    // A bare file name has no parent path, so the current folder stands in for it in the message.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    throw std::runtime_error(cannot + (std::filesystem::is_directory(folder)
                                           ? "its folder " + folder.string() + " is not writable"
                                           : "its folder " + folder.string() + " does not exist"));
  }
  if (!existed) std::filesystem::remove(partial, error);
}

void CheckOutputFiles(const Options& options) {
  if (options.recordFile) CheckOutputFile(*options.recordFile, "the recording");
  if (options.dumpStateFile) CheckOutputFile(*options.dumpStateFile, "the state dump");
}

}  // namespace fl::app

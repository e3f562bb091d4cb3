/*
 * Computes digests that tell whether two runs start from the same content and the same saved
 * progress, by feeding names and values to a StateHash in a fixed order.
 */
#include "app/run_identity.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/state_hash.hpp"

namespace fl::app {

std::string ContentIdentity(const std::filesystem::path& contentDir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // The directory iterator promises no order, so without the sort equal folders could give
  // different digests.
  std::sort(files.begin(), files.end());
  StateHash hash;
  for (const auto& file : files) {
    // The path is relative and uses forward slashes, so the same content in another place gives
    // the same digest.
    hash.Add(std::filesystem::relative(file, contentDir).generic_string());
    std::ifstream in(file, std::ios::binary);
    hash.Add(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  return hash.Hex();
}

std::string DataIdentity(PreferenceStore& store) {
  StateHash hash;
  for (const PreferenceEntry& entry : store.List()) {
    hash.Add(entry.key);
    hash.Add(std::string(PreferenceTypeName(entry.type)));
    hash.Add(entry.value);
  }
  return hash.Hex();
}

}  // namespace fl::app

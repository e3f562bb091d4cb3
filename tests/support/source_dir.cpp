/*
 * Builds the path from the FORGELINE_SOURCE_DIR macro once, on the first call.
 */
#include "tests/support/source_dir.hpp"

namespace fl::test {

const std::filesystem::path& SourceDir() {
  static const std::filesystem::path root(FORGELINE_SOURCE_DIR);
  return root;
}

}  // namespace fl::test

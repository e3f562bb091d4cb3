#pragma once

#include <filesystem>

namespace fl::test {

// The repository root, for tests that read the shipped content or their own data files. Kept in one
// compiled file so that the checkout's path reaches only that file's object.
const std::filesystem::path& SourceDir();

}  // namespace fl::test

#pragma once

#include <filesystem>

namespace fl::test {

// A fresh directory for one test, removed again when the test ends. Each test gets its own, so tests of
// one binary can run in parallel under ctest -j.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace fl::test

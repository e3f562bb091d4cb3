#pragma once

#include <filesystem>

#include "engine/storage/sqlite_database.hpp"

namespace fl::test {

// Holds a store file's write lock, as another program in the middle of a transaction does, until Release.
class StoreLocker {
 public:
  explicit StoreLocker(const std::filesystem::path& file) : database_(file) {
    database_.ExecuteScalar("BEGIN IMMEDIATE");
  }
  void Release() { database_.ExecuteScalar("ROLLBACK"); }

 private:
  sqlite::Database database_;
};

}  // namespace fl::test

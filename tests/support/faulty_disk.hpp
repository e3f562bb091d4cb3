#pragma once

#include <sqlite3.h>

namespace fl::test {

// Stands between SQLite and the real disk while it lives (installed as SQLite's default file system layer)
// and fails the way a damaged medium does when told to. Only connections opened while it lives go through it.
class FaultyDisk {
 public:
  enum class Fault {
    None,
    Full,      // every write of a page fails as on a full disk
    ReadOnly,  // database files open read-only, as a file without write permission does
  };

  FaultyDisk();
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  void Set(Fault fault) { fault_ = fault; }

 private:
  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags);
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);

  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
  Fault fault_ = Fault::None;
};

}  // namespace fl::test

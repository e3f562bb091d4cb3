/*
 * Puts a copy of SQLite's default file system layer in front of the original, so that files opened
 * through it can be made to fail. Open builds a record holding our part and the real layer's, and
 * SQLite then works through the method table set there, where Write looks at the fault before
 * forwarding. Records point at the disk's own fault field, so Full reaches files that are already
 * open, while ReadOnly matters only at the moment of opening. The disk must therefore outlive the
 * connections made through it.
 */
#include "tests/support/faulty_disk.hpp"

#include <cstddef>
#include <stdexcept>

namespace fl::test {
namespace {

// Our file record, with the real layer's file record right behind it.
struct FaultyFile {
  // Must stay the first member: SQLite holds only this address, and Of casts it back to the whole
  // record.
  sqlite3_file base;
  FaultyDisk::Fault* fault;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* Of(sqlite3_file* file) {
  return reinterpret_cast<FaultyFile*>(file);
}
sqlite3_file* Real(sqlite3_file* file) {
  // The real layer casts the pointer it gets to its own record type, so it must receive the part
  // behind ours.
  return Of(file)->Real();
}

// Every method but xWrite goes straight to the real file.
int Close(sqlite3_file* f) {
  // Closes only the real file; SQLite owns the memory of the record.
  return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

}  // namespace

int FaultyDisk::Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  // Returns before the real file is touched, so its old bytes stay. This holds for journals as
  // well as databases.
  if (*Of(file)->fault == Fault::Full) return SQLITE_FULL;
  return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}

int FaultyDisk::Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  // Version 3 tells SQLite that the shared-memory and Fetch methods exist, so the real layer's
  // table must have them too.
  static const sqlite3_io_methods kMethods = {3,
                                              Close,
                                              Read,
                                              &FaultyDisk::Write,
                                              Truncate,
                                              Sync,
                                              FileSize,
                                              Lock,
                                              Unlock,
                                              CheckReservedLock,
                                              FileControl,
                                              SectorSize,
                                              DeviceCharacteristics,
                                              ShmMap,
                                              ShmLock,
                                              ShmBarrier,
                                              ShmUnmap,
                                              Fetch,
                                              Unfetch};
  auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
  // Journals and temporary files keep their flags. For a database, read-write plus create (2 + 4)
  // becomes read-only (1), and the other bits stay.
  if (disk->fault_ == Fault::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  FaultyFile* faulty = Of(file);
  // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
  // real open has succeeded.
  faulty->base.pMethods = nullptr;
  faulty->fault = &disk->fault_;
  // Passes real_ rather than vfs, whose pAppData now points to this object and not to the real
  // layer's data.
  const int code = disk->real_->xOpen(disk->real_, name, faulty->Real(), flags, outFlags);
  if (code == SQLITE_OK) faulty->base.pMethods = &kMethods;
  return code;
}

FaultyDisk::FaultyDisk() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
  vfs_.zName = "faulty-disk";
  // SQLite allocates this many bytes per file, so both records must be counted.
  vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real_->szOsFile;
  vfs_.pAppData = this;
  vfs_.xOpen = &FaultyDisk::Open;
  // The 1 makes it the default. SQLite links to vfs_ by address, so the object must not move.
  if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot install the faulty disk");
}

FaultyDisk::~FaultyDisk() {
  sqlite3_vfs_unregister(&vfs_);
}

}  // namespace fl::test

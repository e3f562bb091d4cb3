#pragma once

// Thin RAII wrappers over the SQLite C API, used only inside engine/storage.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fl::sqlite {

// An SQLite failure with its result code, so callers can tell a damaged file from a busy or unreachable one.
class Error : public std::runtime_error {
 public:
  Error(int code, int systemErrno, const std::string& message)
      : std::runtime_error(message), code_(code), systemErrno_(systemErrno) {}
  int Code() const { return code_; }
  // The operating system's error number behind an I/O failure, 0 when none.
  int SystemErrno() const { return systemErrno_; }
  // The file's content is unusable: not a database, or damaged.
  bool MeansBrokenFile() const;
  // The medium refused for now (locked, full, read-only, disk error): the same write may work later.
  bool MeansWriteRefused() const;

 private:
  int code_;
  int systemErrno_;
};

// One prepared statement, kept for reuse. Binding and stepping throw Error on failure.
class Statement {
 public:
  Statement(sqlite3* database, std::string_view sql);

  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, double value);

  // True while a row is available.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();
  // Makes the statement ready for the next use; done automatically by Run and by the end of a Query.
  void Reset();

  int ColumnType(int column) const;
  std::int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  sqlite3* database_;
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

// Resets a statement when a query ends, also when it ends by an exception.
class Query {
 public:
  explicit Query(Statement& statement) : statement_(statement) {}
  ~Query() { statement_.Reset(); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

 private:
  Statement& statement_;
};

// An open database connection.
class Database {
 public:
  explicit Database(const std::filesystem::path& file);

  sqlite3* Handle() const { return handle_.get(); }
  // On by default: closing the last connection checkpoints the log into the file and deletes the "-wal" and
  // "-shm" files. Turned off while a file is inspected, so a file found broken keeps its log.
  void SetCheckpointOnClose(bool enabled);
  // How long a statement waits for another connection to release the file before failing with SQLITE_BUSY.
  void SetBusyTimeout(int milliseconds);
  // True when SQLite opened the file read-only (it does so silently when the file is not writable).
  bool OpenedReadOnly() const;
  // Runs SQL with no parameters and returns the first column of its first row ("" when there is none).
  std::string ExecuteScalar(std::string_view sql);

 private:
  struct Closer {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
  };
  std::unique_ptr<sqlite3, Closer> handle_;
};

}  // namespace fl::sqlite

/*
 * Wraps the SQLite C interface so that failing calls surface as Error exceptions carrying the
 * result code. A Database opens the connection, and a Statement compiled on it is bound, stepped
 * row by row, read by column and reset for another run. Error sorts codes into a broken file or a
 * refused write, so callers can react to the kind of failure without knowing each code.
 */
#include "engine/storage/sqlite_database.hpp"

namespace fl::sqlite {
namespace {

// How long a statement waits for another process (the prefs command) to release the file, until the owner
// sets its own limit.
constexpr int kBusyTimeoutMs = 5000;

// Must run before any other call on the connection, since sqlite3_errmsg describes the latest one.
// Without a connection only the code's general text is available.
[[noreturn]] void Throw(sqlite3* database, int code, std::string_view what) {
  std::string message(what);
  message += ": ";
  message += database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
  throw Error(code, database ? sqlite3_system_errno(database) : 0, message);
}

}  // namespace

bool Error::MeansBrokenFile() const {
  // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 & 0xff
  // is 10, SQLITE_IOERR.
  const int primary = code_ & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Covers both passing causes, such as a lock, and lasting ones, such as a read-only file.
bool Error::MeansWriteRefused() const {
  switch (code_ & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

// Compiles one statement; SQLite stops at its end and no tail is asked for, so later statements in
// the text would not run. The persistent flag hints that it will be reused.
Statement::Statement(sqlite3* database, std::string_view sql) : database_(database) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement_.reset(raw);
  if (code != SQLITE_OK) Throw(database, code, "cannot prepare \"" + std::string(sql) + "\"");
}

// Parameter indexes start at 1, while column indexes start at 0.
Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_STATIC: the text outlives the step that reads it; the caller keeps it alive for the query.
  const int code =
      sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (code != SQLITE_OK) Throw(database_, code, "cannot bind a text");
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
  const int code = sqlite3_bind_int64(statement_.get(), index, value);
  if (code != SQLITE_OK) Throw(database_, code, "cannot bind an integer");
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  const int code = sqlite3_bind_double(statement_.get(), index, value);
  if (code != SQLITE_OK) Throw(database_, code, "cannot bind a number");
  return *this;
}

bool Statement::Step() {
  const int code = sqlite3_step(statement_.get());
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  Throw(database_, code, "statement failed");
}

void Statement::Run() {
  Query query(*this);
  // Rows are discarded; a failing step leaves the loop by throwing.
  while (Step()) {
  }
}

void Statement::Reset() {
  // The result is ignored because it repeats the error of the last step, which Step has already
  // thrown. Bindings stay in place.
  sqlite3_reset(statement_.get());
}

int Statement::ColumnType(int column) const {
  return sqlite3_column_type(statement_.get(), column);
}

std::int64_t Statement::ColumnInt(int column) const {
  return sqlite3_column_int64(statement_.get(), column);
}

double Statement::ColumnDouble(int column) const {
  return sqlite3_column_double(statement_.get(), column);
}

std::string Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
  // Asked for after the text, so it is the length in UTF-8 bytes. Using it keeps embedded zero
  // bytes; an SQL NULL becomes an empty string.
  const int size = sqlite3_column_bytes(statement_.get(), column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

Database::Database(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite usually returns a handle even when opening fails, so it is owned before the check and
  // still released if Throw leaves the constructor.
  handle_.reset(raw);
  if (code != SQLITE_OK) Throw(raw, code, "cannot open " + file.string());
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
}

void Database::SetCheckpointOnClose(bool enabled) {
  const int code =
      sqlite3_db_config(handle_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
  if (code != SQLITE_OK) Throw(handle_.get(), code, "cannot configure closing");
}

void Database::SetBusyTimeout(int milliseconds) {
  sqlite3_busy_timeout(handle_.get(), milliseconds);
}

bool Database::OpenedReadOnly() const {
  // SQLite can fall back to read-only although the constructor asks for read and write, as for a
  // write-protected file. Only 1 means that; -1 is an unknown database name.
  return sqlite3_db_readonly(handle_.get(), "main") == 1;
}

std::string Database::ExecuteScalar(std::string_view sql) {
  Statement statement(handle_.get(), sql);
  Query query(statement);
  // Only the first column of the first row is read; no row and a NULL both give an empty string.
  return statement.Step() ? statement.ColumnText(0) : std::string();
}

}  // namespace fl::sqlite

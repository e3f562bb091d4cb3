/*
 * Keeps preferences as rows of one SQLite table and holds back in memory the writes that the
 * medium refuses. The constructor opens and checks the file, replaces a broken one with an empty
 * store, then probes whether writing works. Each write goes through WriteOrDefer, which runs it at
 * once only while nothing is deferred. Reads ask the deferred changes first and the table second,
 * so a kept write hides the stored row. RetryDeferredWrites and the destructor move everything
 * kept into the table in one transaction.
 */
#include "engine/storage/sqlite_preference_store.hpp"

#include <cerrno>
#include <chrono>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/storage/broken_file.hpp"
#include "engine/storage/number_text.hpp"
#include "engine/storage/sqlite_database.hpp"

namespace fl {
namespace {

// A game's write waits this long for another connection's lock before it is kept in memory for later, so a
// locked store never stalls a frame.
constexpr int kBriefBusyTimeoutMs = 4;
// Opening, closing (for the last deferred writes) and a tool's writes may wait this long.
constexpr int kPatientBusyTimeoutMs = 5000;

// A file whose content cannot serve as the store; it gets moved aside.
class BrokenFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fails with BrokenFile unless the database is intact and "prefs" is absent or has exactly our columns.
void CheckExistingContent(sqlite::Database& database) {
  // A healthy database answers with the single row "ok"; otherwise the first row describes a
  // problem and becomes the reason in the log.
  const std::string check = database.ExecuteScalar("PRAGMA quick_check");
  if (check != "ok") throw BrokenFile("integrity check failed: " + check);
  // A new or empty file has no such entry and passes here; OpenStoreFile creates the table
  // afterwards.
  if (database.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'") == "0") return;
  if (database.ExecuteScalar("SELECT type FROM sqlite_master WHERE name = 'prefs'") != "table") {
    throw BrokenFile("\"prefs\" is not a table");
  }
  // Joins each column's name with its place in the primary key, 0 meaning not part of it. Our
  // table gives "key:1,type:0,value:0", so a renamed, added or reordered column fails the
  // comparison, while a different declared column type does not.
  const std::string columns =
      database.ExecuteScalar("SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('prefs')");
  if (columns != "key:1,type:0,value:0") throw BrokenFile("unexpected columns of table prefs: " + columns);
}

// Maps the stored number to the enum case by case, because another program may have written a
// number that matches no enumerator; that yields nullopt instead of an invalid enum value.
std::optional<PreferenceType> TypeFromColumn(std::int64_t stored) {
  switch (stored) {
    case static_cast<std::int64_t>(PreferenceType::Int):
      return PreferenceType::Int;
    case static_cast<std::int64_t>(PreferenceType::Float):
      return PreferenceType::Float;
    case static_cast<std::int64_t>(PreferenceType::String):
      return PreferenceType::String;
    default:
      return std::nullopt;
  }
}

// Runs `action` and turns an SQLite failure into the PreferenceStoreError that callers of the
// store expect, with `what` naming the operation. Other exceptions, BrokenFile among them, pass
// through unchanged.
template <class Action>
auto Guarded(std::string_view what, Action&& action) {
  try {
    return action();
  } catch (const sqlite::Error& error) {
    throw PreferenceStoreError("preference store: " + std::string(what) + ": " + error.what());
  }
}

// Why the medium refused a write, in words for a log line.
std::string DescribeRefusal(const sqlite::Error& failure) {
  const int systemErrno = failure.SystemErrno();
  // The low byte of an extended result code is its primary code: SQLITE_IOERR_WRITE is 778, and
  // 778 & 0xff gives 10, SQLITE_IOERR. The errno test comes first so that an I/O error caused by a
  // full disk or quota is named as such and doesn't reach the general text below.
  if ((failure.Code() & 0xff) == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) {
    return "the disk is full";
  }
  switch (failure.Code() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds the store locked";
    case SQLITE_READONLY:
      return "the file or its folder is read-only";
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return "no permission to write it";
    default:
      return failure.what();
  }
}

std::string Quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

// Opens the file, sets it up for durable cheap commits and makes sure it holds a usable store.
sqlite::Database OpenStoreFile(const std::filesystem::path& file) {
  sqlite::Database database(file);
  // Nothing may change a file before it is known to be ours: a broken one is kept exactly as found.
  database.SetCheckpointOnClose(false);
  CheckExistingContent(database);
  // Reached only when the check passed. If it throws, the connection closes with checkpointing
  // still off, so the log survives to be moved aside with its file.
  database.SetCheckpointOnClose(true);
  // WAL makes a commit one append to the log, and NORMAL syncs that log only at checkpoints: a killed
  // process loses no commit, and a write costs no fsync.
  const std::string journal = database.ExecuteScalar("PRAGMA journal_mode = WAL");
  if (journal != "wal")
    log::Warning("Preference store " + file.string() + " runs in journal mode " + journal);
  database.ExecuteScalar("PRAGMA synchronous = NORMAL");
  // `value` has no declared type, so SQLite keeps each value in the storage class it was bound
  // with, which the type checks in the Stored functions rely on. A change to these columns must be
  // matched in CheckExistingContent, or existing stores are moved aside as broken.
  database.ExecuteScalar(
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
  return database;
}

}  // namespace

// The open database with its prepared statements. `database` must stay the first member: the
// statements are prepared from its handle, and reverse destruction order finalizes them before the
// connection closes.
struct SqlitePreferenceStore::Connection {
  explicit Connection(const std::filesystem::path& file) : database(OpenStoreFile(file)) {}

  sqlite::Database database;
  sqlite::Statement select{database.Handle(), "SELECT type, value FROM prefs WHERE key = ?1"};
  // Insert and overwrite are one statement, so a Set needs no explicit transaction. The type is
  // replaced along with the value, which lets a key change from, say, an int to a string.
  sqlite::Statement upsert{database.Handle(),
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"};
  sqlite::Statement exists{database.Handle(), "SELECT 1 FROM prefs WHERE key = ?1"};
  sqlite::Statement remove{database.Handle(), "DELETE FROM prefs WHERE key = ?1"};
  sqlite::Statement removeAll{database.Handle(), "DELETE FROM prefs"};
  sqlite::Statement list{database.Handle(), "SELECT key, type, value FROM prefs ORDER BY key"};
  // IMMEDIATE takes the write lock at the start, so a locked or read-only store fails here before
  // any row is touched. CheckWritable uses the same property as a probe.
  sqlite::Statement begin{database.Handle(), "BEGIN IMMEDIATE"};
  sqlite::Statement commit{database.Handle(), "COMMIT"};
  sqlite::Statement rollback{database.Handle(), "ROLLBACK"};

  // Runs `read` on the row of `key` when it holds a value of `type`.
  template <class T, class Read>
  T Get(std::string_view key, PreferenceType type, T defaultValue, Read&& read) {
    // Must outlive the call to `read`, since column values can be read only until the statement is
    // reset. An unreset select would also keep its read transaction open.
    sqlite::Query query(select);
    select.Bind(1, key);
    if (!select.Step() || select.ColumnInt(0) != static_cast<std::int64_t>(type)) return defaultValue;
    return read(defaultValue);
  }

  // Writes one change to the table: an empty change deletes the key, anything else is upserted
  // with its type tag. Deleting an absent key affects no rows and still succeeds. Errors leave as
  // sqlite::Error, so that WriteOrDefer and ApplyAll can judge them.
  void Apply(std::string_view key, const DeferredWrites::Change& change) {
    if (!change) {
      remove.Bind(1, key);
      remove.Run();
      return;
    }
    upsert.Bind(1, key);
    if (const auto* number = std::get_if<std::int32_t>(&*change)) {
      upsert.Bind(2, static_cast<std::int64_t>(PreferenceType::Int))
          .Bind(3, static_cast<std::int64_t>(*number));
    } else if (const auto* real = std::get_if<float>(&*change)) {
      // Every float is exactly representable as a double, so the cast back in StoredFloat restores
      // the same number.
      upsert.Bind(2, static_cast<std::int64_t>(PreferenceType::Float)).Bind(3, static_cast<double>(*real));
    } else {
      upsert.Bind(2, static_cast<std::int64_t>(PreferenceType::String))
          .Bind(3, std::get<std::string>(*change));
    }
    upsert.Run();
  }

  // Every deferred write in one transaction: after a kill either all of them are there or none.
  void ApplyAll(const DeferredWrites& deferred) {
    // Stays outside the try block: when BEGIN fails, no transaction was opened and there is
    // nothing to roll back.
    begin.Run();
    try {
      // The clear has to come before the single changes, or it would delete the rows they just
      // wrote.
      if (deferred.ClearsAll()) removeAll.Run();
      for (const auto& [key, change] : deferred.Changes()) Apply(key, change);
      commit.Run();
    } catch (const sqlite::Error&) {
      // After some errors, such as a full disk, SQLite may already have rolled back and returned
      // to autocommit. A ROLLBACK would then fail itself and hide the original error.
      if (sqlite3_get_autocommit(database.Handle()) == 0) rollback.Run();
      throw;
    }
  }
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataDirectory, LockWait lockWait)
    : filePath_(dataDirectory / kFileName) {
  std::error_code error;
  std::filesystem::create_directories(dataDirectory, error);
  if (error) {
    throw PreferenceStoreError("preference store: cannot create " + dataDirectory.string() + ": " +
                               error.message());
  }
  std::string brokenReason;
  try {
    // If this throws, connection_ stays null and unwinding has closed the database, so the file is
    // no longer held open when it is moved aside below.
    connection_ = std::make_unique<Connection>(filePath_);
  } catch (const BrokenFile& broken) {
    brokenReason = broken.what();
  } catch (const sqlite::Error& failure) {
    // Only damaged content may lead to moving the file. A locked or unreachable store ends
    // construction here and stays where it is.
    if (!failure.MeansBrokenFile()) {
      throw PreferenceStoreError("preference store: " + filePath_.string() + ": " + failure.what());
    }
    brokenReason = failure.what();
  }
  if (!connection_) {
    opening_.movedAsideTo = MoveAsideBrokenFile(filePath_, std::chrono::system_clock::now());
    log::Warning("Preference store " + filePath_.string() + " was unreadable (" + brokenReason +
                 "); moved it to " + opening_.movedAsideTo.string() + " and started an empty store.");
    // The second attempt starts on a free path, and an SQLite failure now is reported to the
    // caller instead of causing another move.
    connection_ =
        Guarded("cannot start a new store", [&] { return std::make_unique<Connection>(filePath_); });
  }
  // Set before CheckWritable, so its probe waits for a lock no longer than an ordinary write
  // would.
  connection_->database.SetBusyTimeout(lockWait == LockWait::Brief ? kBriefBusyTimeoutMs
                                                                   : kPatientBusyTimeoutMs);
  CheckWritable();
}

// Makes a last attempt at the deferred writes, with the long lock wait because no frame is held up
// any more. What still fails is listed by the names in reported_, which has an entry for each kept
// write.
SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (deferred_.Empty()) return;
  connection_->database.SetBusyTimeout(kPatientBusyTimeoutMs);
  if (RetryDeferredWrites()) return;
  std::string lost;
  for (const std::string& what : reported_) lost += (lost.empty() ? "" : ", ") + what;
  log::Error("Preference store " + filePath_.string() + ": could not write " + lost + " before closing (" +
             refusal_ + "); those changes are lost.");
}

void SqlitePreferenceStore::CheckWritable() {
  if (connection_->database.OpenedReadOnly()) {
    opening_.cannotWrite = "the file is read-only";
  } else {
    try {
      // Taking the write lock and giving it back shows whether writing is possible without
      // changing any content.
      connection_->begin.Run();
      connection_->rollback.Run();
    } catch (const sqlite::Error& failure) {
      if (sqlite3_get_autocommit(connection_->database.Handle()) == 0) connection_->rollback.Run();
      const int primary = failure.Code() & 0xff;
      // Held by another program for now is not "cannot be written"; the writes will wait for it.
      if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) opening_.cannotWrite = DescribeRefusal(failure);
    }
  }
  if (!opening_.cannotWrite.empty()) {
    log::Warning("Preference store " + filePath_.string() + " cannot be written (" + opening_.cannotWrite +
                 "): progress is kept in memory only, until the store can be written.");
  }
}

// Answers from the deferred change for `key` if there is one, else through `readStored`. A
// deferred deletion or a value of another type gives the default, just as a missing row or a wrong
// type does in Connection::Get: after a deferred SetFloat of 1.5, GetInt with default 7 returns 7.
template <class T>
T SqlitePreferenceStore::Read(std::string_view key, T defaultValue,
                              T (SqlitePreferenceStore::*readStored)(std::string_view, T)) {
  if (const DeferredWrites::Change* change = deferred_.Find(key)) {
    const T* value = *change ? std::get_if<T>(&**change) : nullptr;
    return value ? *value : defaultValue;
  }
  return (this->*readStored)(key, std::move(defaultValue));
}

std::int32_t SqlitePreferenceStore::StoredInt(std::string_view key, std::int32_t defaultValue) {
  return Guarded("GetInt", [&] {
    return connection_->Get(key, PreferenceType::Int, defaultValue, [&](std::int32_t fallback) {
      const std::int64_t stored = connection_->select.ColumnInt(1);
      // SQLite integers have 64 bits. A value put there by another program, such as 3000000000,
      // exceeds the 32-bit maximum of 2147483647 and gives the fallback instead of a wrapped
      // number.
      const bool fits = connection_->select.ColumnType(1) == SQLITE_INTEGER &&
                        stored >= std::numeric_limits<std::int32_t>::min() &&
                        stored <= std::numeric_limits<std::int32_t>::max();
      return fits ? static_cast<std::int32_t>(stored) : fallback;
    });
  });
}

float SqlitePreferenceStore::StoredFloat(std::string_view key, float defaultValue) {
  return Guarded("GetFloat", [&] {
    return connection_->Get(key, PreferenceType::Float, defaultValue, [&](float fallback) {
      const int column = connection_->select.ColumnType(1);
      // An integer is accepted too, since another writer may have stored 2 where this store would
      // write 2.0.
      const bool numeric = column == SQLITE_FLOAT || column == SQLITE_INTEGER;
      return numeric ? static_cast<float>(connection_->select.ColumnDouble(1)) : fallback;
    });
  });
}

std::string SqlitePreferenceStore::StoredString(std::string_view key, std::string defaultValue) {
  return Guarded("GetString", [&] {
    return connection_->Get(key, PreferenceType::String, std::move(defaultValue), [&](std::string fallback) {
      const bool text = connection_->select.ColumnType(1) == SQLITE_TEXT;
      return text ? connection_->select.ColumnText(1) : fallback;
    });
  });
}

std::int32_t SqlitePreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Read(key, defaultValue, &SqlitePreferenceStore::StoredInt);
}

void SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  Write(key, DeferredWrites::Value(value));
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  return Read(key, defaultValue, &SqlitePreferenceStore::StoredFloat);
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
  Write(key, DeferredWrites::Value(value));
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Read(key, std::string(defaultValue), &SqlitePreferenceStore::StoredString);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  Write(key, DeferredWrites::Value(std::string(value)));
}

bool SqlitePreferenceStore::HasKey(std::string_view key) {
  // A deferred set counts as present and a deferred deletion as absent, whatever the table still
  // says. The value's type plays no part, so a key can exist while a getter of another type
  // returns its default.
  if (const DeferredWrites::Change* change = deferred_.Find(key)) return change->has_value();
  return Guarded("HasKey", [&] {
    sqlite::Query query(connection_->exists);
    connection_->exists.Bind(1, key);
    return connection_->exists.Step();
  });
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  Write(key, std::nullopt);
}

// Tries `apply` if nothing is waiting, and falls back to `defer` when the medium refuses. A
// failure of any other kind is thrown, and that write is then neither stored nor kept.
template <class Apply, class Defer>
void SqlitePreferenceStore::WriteOrDefer(const std::string& what, Apply&& apply, Defer&& defer) {
  // Behind deferred writes a new one waits too, so the writes land in the order they were made.
  if (deferred_.Empty()) {
    try {
      apply();
      return;
    } catch (const sqlite::Error& failure) {
      if (!failure.MeansWriteRefused()) {
        throw PreferenceStoreError("preference store: writing " + what + ": " + failure.what());
      }
      refusal_ = DescribeRefusal(failure);
    }
  }
  defer();
  // insert reports true only for a new name, so a key set on every frame during a lock is logged
  // once, until RetryDeferredWrites empties the set. A write that was never tried is reported with
  // the reason of the earlier refusal.
  if (reported_.insert(what).second) {
    log::Warning("Preference store: could not write " + what + " now (" + refusal_ +
                 "); it is kept in memory and written as soon as the store allows.");
  }
}

void SqlitePreferenceStore::Write(std::string_view key, DeferredWrites::Change change) {
  // `apply` only reads the change and `defer` moves it. Both may run for one write, so moving it
  // in `apply` would leave nothing to keep.
  WriteOrDefer(
      Quoted(key), [&] { connection_->Apply(key, change); }, [&] { deferred_.Put(key, std::move(change)); });
}

void SqlitePreferenceStore::DeleteAll() {
  WriteOrDefer(
      "the deletion of every key", [&] { connection_->removeAll.Run(); },
      [&] {
        // The clear makes the waiting single writes pointless, so their names go as well;
        // otherwise they would later be logged as written. WriteOrDefer adds the deletion's own
        // name after this.
        deferred_.PutClearAll();
        reported_.clear();
      });
}

bool SqlitePreferenceStore::RetryDeferredWrites() {
  if (deferred_.Empty()) return true;
  try {
    connection_->ApplyAll(deferred_);
  } catch (const sqlite::Error& failure) {
    // Whatever the cause, the writes stay in memory and are tried again; a frame must not fail on them.
    refusal_ = DescribeRefusal(failure);
    return false;
  }
  // Reached only after the commit. Forgetting the changes any earlier would lose them if the
  // transaction failed.
  for (const std::string& what : reported_) log::Line("Preference store: " + what + " is written now.");
  reported_.clear();
  deferred_.Forget();
  return true;
}

std::vector<PreferenceEntry> SqlitePreferenceStore::List() {
  std::vector<PreferenceEntry> stored = Guarded("List", [&] {
    sqlite::Statement& list = connection_->list;
    sqlite::Query query(list);
    std::vector<PreferenceEntry> entries;
    while (list.Step()) {
      const std::optional<PreferenceType> type = TypeFromColumn(list.ColumnInt(1));
      if (!type) continue;  // not written by this store; GetX ignores it as well
      PreferenceEntry entry{list.ColumnText(0), *type, {}};
      switch (*type) {
        case PreferenceType::Int:
          entry.value = std::to_string(list.ColumnInt(2));
          break;
        case PreferenceType::Float:
          // Narrowing first recovers the float that SetFloat was given, so the text isn't made
          // from the widened double.
          entry.value = FloatToText(static_cast<float>(list.ColumnDouble(2)));
          break;
        case PreferenceType::String:
          entry.value = list.ColumnText(2);
          break;
      }
      entries.push_back(std::move(entry));
    }
    return entries;
  });
  // Lays the waiting changes over the stored rows, so the list agrees with what the getters
  // return.
  return deferred_.Overlay(std::move(stored));
}

}  // namespace fl

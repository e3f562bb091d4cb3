#include "engine/storage/sqlite_preference_store.hpp"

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

// A file whose content cannot serve as the store; it gets moved aside.
class BrokenFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fails with BrokenFile unless the database is intact and "prefs" is absent or has exactly our columns.
void CheckExistingContent(sqlite::Database& database) {
  const std::string check = database.ExecuteScalar("PRAGMA quick_check");
  if (check != "ok") throw BrokenFile("integrity check failed: " + check);
  if (database.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'") == "0") return;
  if (database.ExecuteScalar("SELECT type FROM sqlite_master WHERE name = 'prefs'") != "table") {
    throw BrokenFile("\"prefs\" is not a table");
  }
  const std::string columns =
      database.ExecuteScalar("SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('prefs')");
  if (columns != "key:1,type:0,value:0") throw BrokenFile("unexpected columns of table prefs: " + columns);
}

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

template <class Action>
auto Guarded(std::string_view what, Action&& action) {
  try {
    return action();
  } catch (const sqlite::Error& error) {
    throw PreferenceStoreError("preference store: " + std::string(what) + ": " + error.what());
  }
}

// Opens the file, sets it up for durable cheap commits and makes sure it holds a usable store.
sqlite::Database OpenStoreFile(const std::filesystem::path& file) {
  sqlite::Database database(file);
  // Nothing may change a file before it is known to be ours: a broken one is kept exactly as found.
  database.SetCheckpointOnClose(false);
  CheckExistingContent(database);
  database.SetCheckpointOnClose(true);
  // WAL makes a commit one append to the log, and NORMAL syncs that log only at checkpoints: a killed
  // process loses no commit, and a write costs no fsync.
  const std::string journal = database.ExecuteScalar("PRAGMA journal_mode = WAL");
  if (journal != "wal")
    log::Warning("Preference store " + file.string() + " runs in journal mode " + journal);
  database.ExecuteScalar("PRAGMA synchronous = NORMAL");
  database.ExecuteScalar(
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
  return database;
}

}  // namespace

struct SqlitePreferenceStore::Connection {
  explicit Connection(const std::filesystem::path& file) : database(OpenStoreFile(file)) {}

  sqlite::Database database;
  sqlite::Statement select{database.Handle(), "SELECT type, value FROM prefs WHERE key = ?1"};
  sqlite::Statement upsert{database.Handle(),
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"};
  sqlite::Statement exists{database.Handle(), "SELECT 1 FROM prefs WHERE key = ?1"};
  sqlite::Statement remove{database.Handle(), "DELETE FROM prefs WHERE key = ?1"};
  sqlite::Statement removeAll{database.Handle(), "DELETE FROM prefs"};
  sqlite::Statement list{database.Handle(), "SELECT key, type, value FROM prefs ORDER BY key"};

  // Runs `read` on the row of `key` when it holds a value of `type`.
  template <class T, class Read>
  T Get(std::string_view key, PreferenceType type, T defaultValue, Read&& read) {
    sqlite::Query query(select);
    select.Bind(1, key);
    if (!select.Step() || select.ColumnInt(0) != static_cast<std::int64_t>(type)) return defaultValue;
    return read(defaultValue);
  }

  template <class T>
  void Set(std::string_view key, PreferenceType type, T value) {
    upsert.Bind(1, key).Bind(2, static_cast<std::int64_t>(type)).Bind(3, value);
    upsert.Run();
  }
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataDirectory)
    : filePath_(dataDirectory / kFileName) {
  std::error_code error;
  std::filesystem::create_directories(dataDirectory, error);
  if (error) {
    throw PreferenceStoreError("preference store: cannot create " + dataDirectory.string() + ": " +
                               error.message());
  }
  std::string brokenReason;
  try {
    connection_ = std::make_unique<Connection>(filePath_);
    return;
  } catch (const BrokenFile& broken) {
    brokenReason = broken.what();
  } catch (const sqlite::Error& failure) {
    if (!failure.MeansBrokenFile()) {
      throw PreferenceStoreError("preference store: " + filePath_.string() + ": " + failure.what());
    }
    brokenReason = failure.what();
  }
  const std::filesystem::path movedTo = MoveAsideBrokenFile(filePath_, std::chrono::system_clock::now());
  log::Warning("Preference store " + filePath_.string() + " was unreadable (" + brokenReason +
               "); moved it to " + movedTo.string() + " and started an empty store.");
  connection_ = Guarded("cannot start a new store", [&] { return std::make_unique<Connection>(filePath_); });
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::int32_t SqlitePreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Guarded("GetInt", [&] {
    return connection_->Get(key, PreferenceType::Int, defaultValue, [&](std::int32_t fallback) {
      const std::int64_t stored = connection_->select.ColumnInt(1);
      const bool fits = connection_->select.ColumnType(1) == SQLITE_INTEGER &&
                        stored >= std::numeric_limits<std::int32_t>::min() &&
                        stored <= std::numeric_limits<std::int32_t>::max();
      return fits ? static_cast<std::int32_t>(stored) : fallback;
    });
  });
}

void SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  Guarded("SetInt", [&] { connection_->Set(key, PreferenceType::Int, static_cast<std::int64_t>(value)); });
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  return Guarded("GetFloat", [&] {
    return connection_->Get(key, PreferenceType::Float, defaultValue, [&](float fallback) {
      const int column = connection_->select.ColumnType(1);
      const bool numeric = column == SQLITE_FLOAT || column == SQLITE_INTEGER;
      return numeric ? static_cast<float>(connection_->select.ColumnDouble(1)) : fallback;
    });
  });
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
  Guarded("SetFloat", [&] { connection_->Set(key, PreferenceType::Float, static_cast<double>(value)); });
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Guarded("GetString", [&] {
    return connection_->Get(key, PreferenceType::String, std::string(defaultValue),
                            [&](std::string fallback) {
                              const bool text = connection_->select.ColumnType(1) == SQLITE_TEXT;
                              return text ? connection_->select.ColumnText(1) : fallback;
                            });
  });
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  Guarded("SetString", [&] { connection_->Set(key, PreferenceType::String, value); });
}

bool SqlitePreferenceStore::HasKey(std::string_view key) {
  return Guarded("HasKey", [&] {
    sqlite::Query query(connection_->exists);
    connection_->exists.Bind(1, key);
    return connection_->exists.Step();
  });
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  Guarded("DeleteKey", [&] {
    connection_->remove.Bind(1, key);
    connection_->remove.Run();
  });
}

void SqlitePreferenceStore::DeleteAll() {
  Guarded("DeleteAll", [&] { connection_->removeAll.Run(); });
}

std::vector<PreferenceEntry> SqlitePreferenceStore::List() {
  return Guarded("List", [&] {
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
}

}  // namespace fl

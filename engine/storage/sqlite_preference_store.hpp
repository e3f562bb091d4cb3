#pragma once

#include <filesystem>
#include <memory>

#include "engine/storage/preference_store.hpp"

namespace fl {

// The game's preference store: one SQLite file "prefs.sqlite3" in the data directory.
//
// Every Set/Delete is one auto-committed statement, so it is atomic and, once it returns, survives the
// process being killed (WAL journal with synchronous=NORMAL: the commit is in the log before the call
// returns; only a power cut or OS crash may drop the last few commits, and never leaves a half-written one).
// No fsync per write keeps a Set cheap enough for every frame.
//
// A file that is not a usable store (not a database, damaged, or a different table layout) is moved aside
// with its side files (see MoveAsideBrokenFile), a warning is logged, and the store starts empty. A file that
// merely cannot be reached (no permission, locked, disk error) is left alone and PreferenceStoreError is
// thrown, so a healthy store is never moved away.
//
// Use from one thread. Other processes (the prefs command) may use the same file at the same time.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens or creates `dataDirectory`/prefs.sqlite3, creating the directory when missing.
  explicit SqlitePreferenceStore(const std::filesystem::path& dataDirectory);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::filesystem::path& FilePath() const { return filePath_; }

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  float GetFloat(std::string_view key, float defaultValue = 0.f) override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<PreferenceEntry> List() override;

 private:
  struct Connection;

  std::filesystem::path filePath_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace fl

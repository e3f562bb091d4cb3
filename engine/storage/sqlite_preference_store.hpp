#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/storage/deferred_writes.hpp"
#include "engine/storage/preference_store.hpp"

namespace fl {

// The game's preference store: one SQLite file "prefs.sqlite3" in the data directory.
//
// Every Set/Delete is one auto-committed statement, so it is atomic and, once it returns, survives the
// process being killed (WAL journal with synchronous=NORMAL: the commit is in the log before the call
// returns; only a power cut or OS crash may drop the last few commits, and never leaves a half-written one).
// No fsync per write keeps a Set cheap enough for every frame.
//
// A write waits at most a few milliseconds for another connection's lock. When the medium refuses it (locked
// that long, disk full, read-only, disk error) the write is kept in memory instead: reads see it, a warning
// names the key once, and RetryDeferredWrites (each frame, and when the store closes) writes everything kept
// in one transaction. Once it returns true, those writes are as durable as any other.
//
// A store that opens but cannot be written is reported at once with a warning (see Opening).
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

  // How long a write waits for another connection's lock before it is kept in memory: a few milliseconds for
  // the game, whose frames must not stall; seconds for a tool, which may wait for the game.
  enum class LockWait { Brief, Patient };

  // Opens or creates `dataDirectory`/prefs.sqlite3, creating the directory when missing.
  explicit SqlitePreferenceStore(const std::filesystem::path& dataDirectory,
                                 LockWait lockWait = LockWait::Brief);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::filesystem::path& FilePath() const { return filePath_; }
  PreferenceStoreOpening Opening() const override { return opening_; }
  // Why the medium refused the last write it refused ("the disk is full"); empty when it never did.
  const std::string& Refusal() const { return refusal_; }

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

  bool RetryDeferredWrites() override;

 private:
  struct Connection;

  template <class T>
  T Read(std::string_view key, T defaultValue, T (SqlitePreferenceStore::*readStored)(std::string_view, T));
  std::int32_t StoredInt(std::string_view key, std::int32_t defaultValue);
  float StoredFloat(std::string_view key, float defaultValue);
  std::string StoredString(std::string_view key, std::string defaultValue);
  // Runs `apply` now, or `defer` when the medium refuses it or earlier writes still wait; `what` names the
  // write in the report.
  template <class Apply, class Defer>
  void WriteOrDefer(const std::string& what, Apply&& apply, Defer&& defer);
  void Write(std::string_view key, DeferredWrites::Change change);
  void CheckWritable();

  std::filesystem::path filePath_;
  std::unique_ptr<Connection> connection_;
  PreferenceStoreOpening opening_;
  DeferredWrites deferred_;
  // Keys whose deferral was reported, so each is named once until it lands.
  std::set<std::string, std::less<>> reported_;
  // Why the medium refused the last time, for the reports.
  std::string refusal_;
};

}  // namespace fl

#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// The kind of value a key holds. The numbers are what the SQLite store writes, so they never change.
enum class PreferenceType : std::int32_t { Int = 1, Float = 2, String = 3 };

// "int", "float" or "string".
std::string_view PreferenceTypeName(PreferenceType type);

// One stored key, with its value as text (ints in decimal, floats at the shortest text that reads back to the
// same float, strings as stored).
struct PreferenceEntry {
  std::string key;
  PreferenceType type = PreferenceType::Int;
  std::string value;

  friend bool operator==(const PreferenceEntry&, const PreferenceEntry&) = default;
};

// Raised when the store cannot read or write its medium (disk full, file locked too long, ...).
class PreferenceStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What opening the store found that the player or support should hear about.
struct PreferenceStoreOpening {
  // Where a damaged store file was kept when it was moved aside and an empty store started; empty otherwise.
  std::filesystem::path movedAsideTo;
  // Why the store cannot be written, when opening found that it cannot; empty when it can.
  std::string cannotWrite;
};

// Persistent key-value state of the game. Each key holds one value of one type; reading it as another type,
// or reading a missing key, yields the caller's default. Every Set/Delete is applied atomically on its own.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.f) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Every key, sorted by key (byte order).
  virtual std::vector<PreferenceEntry> List() = 0;

  // Tries again to write what the medium refused earlier (a store that keeps such writes in memory does this
  // each frame and when it closes); true when nothing is left waiting.
  virtual bool RetryDeferredWrites() { return true; }
  virtual PreferenceStoreOpening Opening() const { return {}; }
};

}  // namespace fl

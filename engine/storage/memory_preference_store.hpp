#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/storage/preference_store.hpp"

namespace fl {

// A preference store that lives only as long as the object: for tests and tools that must not touch disk.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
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
  using Value = std::variant<std::int32_t, float, std::string>;

  template <class T>
  T Get(std::string_view key, T defaultValue) const;

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace fl

/*
 * Keeps preferences in an ordered in-memory map from key to a variant of int, float or string. The
 * typed getters all go through Get, which answers with the caller's default unless the key is
 * present and holds exactly that type. The setters replace value and type together, and List turns
 * each value into text for tools.
 */
#include "engine/storage/memory_preference_store.hpp"

#include "engine/storage/number_text.hpp"

namespace fl {

template <class T>
T MemoryPreferenceStore::Get(std::string_view key, T defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  // No conversion between types: after SetInt("a", 3), GetFloat("a", 1.f) gives 1, not 3.
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : defaultValue;
}

std::int32_t MemoryPreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Get<std::int32_t>(key, defaultValue);
}

void MemoryPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  values_.insert_or_assign(std::string(key), value);
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  return Get<float>(key, defaultValue);
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) {
  return values_.find(key) != values_.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  // Erasing through the iterator avoids building a std::string for the lookup; a missing key is
  // left as a no-op.
  const auto found = values_.find(key);
  if (found != values_.end()) values_.erase(found);
}

void MemoryPreferenceStore::DeleteAll() {
  values_.clear();
}

std::vector<PreferenceEntry> MemoryPreferenceStore::List() {
  std::vector<PreferenceEntry> entries;
  entries.reserve(values_.size());
  // The map iterates in key order, which gives the sorted result the interface promises.
  for (const auto& [key, value] : values_) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      entries.push_back({key, PreferenceType::Int, std::to_string(*number)});
    } else if (const auto* real = std::get_if<float>(&value)) {
      entries.push_back({key, PreferenceType::Float, FloatToText(*real)});
    } else {
      // The last branch relies on the variant having just three alternatives; with a fourth,
      // std::get would throw here.
      entries.push_back({key, PreferenceType::String, std::get<std::string>(value)});
    }
  }
  return entries;
}

}  // namespace fl

/*
 * Holds pending writes as a clear-all flag plus the latest change for each key. Changes put after
 * a clear apply on top of it, so both lookups and listings consult the changes first and the flag
 * second.
 */
#include "engine/storage/deferred_writes.hpp"

#include <algorithm>

#include "engine/storage/number_text.hpp"

namespace fl {

void DeferredWrites::Put(std::string_view key, Change change) {
  changes_.insert_or_assign(std::string(key), std::move(change));
}

void DeferredWrites::PutClearAll() {
  changes_.clear();
  clearsAll_ = true;
}

const DeferredWrites::Change* DeferredWrites::Find(std::string_view key) const {
  // An empty Change means "deleted", unlike nullptr, which sends the reader to the stored value.
  // It is static so that the returned pointer stays valid.
  static const Change kDeleted;
  const auto found = changes_.find(key);
  if (found != changes_.end()) return &found->second;
  return clearsAll_ ? &kDeleted : nullptr;
}

std::vector<PreferenceEntry> DeferredWrites::Overlay(std::vector<PreferenceEntry> stored) const {
  if (clearsAll_) stored.clear();
  // Drops every stored entry with a pending change; the loop below adds back only those that set a
  // value, so no key appears twice.
  std::erase_if(stored, [this](const PreferenceEntry& entry) { return changes_.contains(entry.key); });
  for (const auto& [key, change] : changes_) {
    if (change) stored.push_back(EntryOf(key, *change));
  }
  std::sort(stored.begin(), stored.end(),
            [](const PreferenceEntry& a, const PreferenceEntry& b) { return a.key < b.key; });
  return stored;
}

void DeferredWrites::Forget() {
  changes_.clear();
  clearsAll_ = false;
}

PreferenceEntry EntryOf(std::string key, const DeferredWrites::Value& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return {std::move(key), PreferenceType::Int, std::to_string(*number)};
  }
  if (const auto* real = std::get_if<float>(&value)) {
    return {std::move(key), PreferenceType::Float, FloatToText(*real)};
  }
  return {std::move(key), PreferenceType::String, std::get<std::string>(value)};
}

}  // namespace fl

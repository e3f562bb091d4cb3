#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/storage/preference_store.hpp"

namespace fl {

// Writes the medium refused (locked, full, read-only), kept in memory until they land. Until then they are
// what reads see: a deferred value wins over the stored one, a deferred delete hides it.
class DeferredWrites {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  // What a write does to one key: the value it sets, or none when it deletes the key.
  using Change = std::optional<Value>;

  bool Empty() const { return !clearsAll_ && changes_.empty(); }
  std::size_t Size() const { return changes_.size(); }

  // Replaces any earlier deferred change of the key.
  void Put(std::string_view key, Change change);
  // A deferred "delete every key": earlier deferred changes are void and every stored key reads as missing.
  void PutClearAll();

  // The change reads of `key` must see, or nullptr when the stored value stands.
  const Change* Find(std::string_view key) const;
  // The stored entries as reads must see them.
  std::vector<PreferenceEntry> Overlay(std::vector<PreferenceEntry> stored) const;

  // In the order they must be applied: first the clearing, then the changes by key.
  bool ClearsAll() const { return clearsAll_; }
  const std::map<std::string, Change, std::less<>>& Changes() const { return changes_; }

  // Called once they all landed.
  void Forget();

 private:
  std::map<std::string, Change, std::less<>> changes_;
  bool clearsAll_ = false;
};

// The value as a list entry: its type and its text (see PreferenceEntry).
PreferenceEntry EntryOf(std::string key, const DeferredWrites::Value& value);

}  // namespace fl

/*
 * Collects key rules in one list, in the order added, and looks a key up in two passes over it.
 */
#include "engine/storage/preference_key_types.hpp"

namespace fl {

PreferenceKeyTypes& PreferenceKeyTypes::AddKey(std::string key, PreferenceType type) {
  rules_.push_back({Match::Exact, std::move(key), type});
  return *this;
}

PreferenceKeyTypes& PreferenceKeyTypes::AddPrefix(std::string start, PreferenceType type) {
  rules_.push_back({Match::Prefix, std::move(start), type});
  return *this;
}

PreferenceKeyTypes& PreferenceKeyTypes::AddSuffix(std::string end, PreferenceType type) {
  rules_.push_back({Match::Suffix, std::move(end), type});
  return *this;
}

std::optional<PreferenceType> PreferenceKeyTypes::Find(std::string_view key) const {
  // Exact rules get a pass of their own, so one added after a matching prefix still wins.
  for (const Rule& rule : rules_) {
    if (rule.match == Match::Exact && key == rule.text) return rule.type;
  }
  for (const Rule& rule : rules_) {
    // A pattern needs something in place of the name: "progress_" alone is no element's key.
    if (key.size() <= rule.text.size()) continue;
    if (rule.match == Match::Prefix && key.starts_with(rule.text)) return rule.type;
    // With prefix "a_" and suffix "_lvl" both added, "a_b_lvl" matches either, so the order of
    // adding decides.
    if (rule.match == Match::Suffix && key.ends_with(rule.text)) return rule.type;
  }
  return std::nullopt;
}

}  // namespace fl

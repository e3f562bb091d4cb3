#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/preference_store.hpp"

namespace fl {

// The type a game reads each of its preference keys as, so a tool writes values the game will read. The game
// fills it; the engine's tools consult it. A key is known exactly ("CurrentLv") or by a pattern of a fixed
// start ("progress_" + element name) or a fixed end (skill name + "_lvl"); an exact key wins over patterns,
// and among patterns the first added wins.
class PreferenceKeyTypes {
 public:
  PreferenceKeyTypes& AddKey(std::string key, PreferenceType type);
  PreferenceKeyTypes& AddPrefix(std::string start, PreferenceType type);
  PreferenceKeyTypes& AddSuffix(std::string end, PreferenceType type);

  // The type the game reads `key` as; none for a key the game does not know.
  std::optional<PreferenceType> Find(std::string_view key) const;

 private:
  enum class Match { Exact, Prefix, Suffix };
  struct Rule {
    Match match;
    std::string text;
    PreferenceType type;
  };

  std::vector<Rule> rules_;
};

}  // namespace fl

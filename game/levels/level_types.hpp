#pragma once

#include <string_view>

namespace fl {

enum class LevelTypes : int {
  DEFAULT = 0,  // a regular level
  BONUS = 1,
};

// "DEFAULT" or "BONUS".
std::string_view LevelTypeName(LevelTypes type);

}  // namespace fl

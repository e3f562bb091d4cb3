/*
 * Turns a level type into text; values other than BONUS give "DEFAULT".
 */
#include "game/levels/level_types.hpp"

namespace fl {

std::string_view LevelTypeName(LevelTypes type) {
  return type == LevelTypes::BONUS ? "BONUS" : "DEFAULT";
}

}  // namespace fl

#include "game/core/game_level.hpp"

namespace fl {

GameLevel* GameLevel::instance_ = nullptr;

GameLevel::GameLevel() {
  instance_ = this;
}

GameLevel::~GameLevel() {
  if (instance_ == this) instance_ = nullptr;
}

}  // namespace fl

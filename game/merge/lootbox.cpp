/*
 * Keeps the offered pair by value, independent of the caller's object.
 */
#include "game/merge/lootbox.hpp"

namespace fl {

void Lootbox::SetSavedPair(const ItemsPair* pair) {
  if (pair) {
    savedPair_ = *pair;
  } else {
    savedPair_.reset();
  }
}

}  // namespace fl

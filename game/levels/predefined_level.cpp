/*
 * Copies a predefined level by cloning its stages, so the copy owns its own stage list.
 */
#include "game/levels/predefined_level.hpp"

#include "game/levels/stage_kinds.hpp"

namespace fl {

PredefinedLevel::PredefinedLevel(const PredefinedLevel& other)
    : canProvideFatality_(other.canProvideFatality_) {
  for (const auto& stage : other.stages_) stages_.push_back(stage->Clone());
}

PredefinedLevel& PredefinedLevel::operator=(const PredefinedLevel& other) {
  // The copy is finished before this level changes, so a clone that throws leaves it intact.
  if (this != &other) *this = PredefinedLevel(other);
  return *this;
}

}  // namespace fl

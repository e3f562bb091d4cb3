#include "game/levels/predefined_level.hpp"

#include "game/levels/stage_kinds.hpp"

namespace fl {

PredefinedLevel::PredefinedLevel(const PredefinedLevel& other)
    : canProvideFatality(other.canProvideFatality) {
  for (const auto& stage : other.stages) stages.push_back(stage->Clone());
}

PredefinedLevel& PredefinedLevel::operator=(const PredefinedLevel& other) {
  if (this != &other) *this = PredefinedLevel(other);
  return *this;
}

std::vector<std::string_view> PredefinedLevel::GetFilteredStagesTypes() {
  std::vector<std::string_view> names;
  for (const StageKind& kind : StageKinds::Game().All()) names.emplace_back(kind.name);
  return names;
}

}  // namespace fl

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/levels/level_stage_base.hpp"

namespace fl {

// A hand-made level (content/levels/). Its stages are never changed through the levels built from it,
// except for the shared enemy data of its fights.
class PredefinedLevel {
 public:
  PredefinedLevel() = default;
  PredefinedLevel(const PredefinedLevel& other);
  PredefinedLevel& operator=(const PredefinedLevel& other);
  PredefinedLevel(PredefinedLevel&&) = default;
  PredefinedLevel& operator=(PredefinedLevel&&) = default;
  virtual ~PredefinedLevel() = default;

  const std::vector<std::unique_ptr<LevelStageBase>>& Stages() const { return stages; }
  std::vector<std::unique_ptr<LevelStageBase>>& MutableStages() { return stages; }
  bool CanProvideFatality() const { return canProvideFatality; }
  void SetCanProvideFatality(bool value) { canProvideFatality = value; }

  // The stage types a designer may add: every registered stage kind.
  static std::vector<std::string_view> GetFilteredStagesTypes();

 private:
  // The level's last enemy may end in a finishing move.
  bool canProvideFatality = true;
  std::vector<std::unique_ptr<LevelStageBase>> stages;
};

}  // namespace fl

#pragma once

#include <memory>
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

  const std::vector<std::unique_ptr<LevelStageBase>>& Stages() const { return stages_; }
  std::vector<std::unique_ptr<LevelStageBase>>& MutableStages() { return stages_; }
  bool CanProvideFatality() const { return canProvideFatality_; }
  void SetCanProvideFatality(bool value) { canProvideFatality_ = value; }

 private:
  // The level's last enemy may end in a finishing move.
  bool canProvideFatality_ = true;
  std::vector<std::unique_ptr<LevelStageBase>> stages_;
};

}  // namespace fl

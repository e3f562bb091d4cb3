#pragma once

#include <stdexcept>

#include "engine/core/event.hpp"

namespace fl {

class LevelData;
class LevelStageBase;

// Faulty level data: no stages, or a stage no processor handles.
class LevelDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs one kind of stage. The processor raises OnStageFinished exactly once per Process call, possibly
// before Process returns.
class ILevelStageProcessor {
 public:
  enum class StageResult : int { SUCCESS = 0, FAIL = 1 };

  virtual Event<StageResult>& OnStageFinished() = 0;
  // Throws LevelDataError("Invalid stage type") for a stage of another kind.
  virtual void Process(LevelStageBase& stage, LevelData& levelData) = 0;

 protected:
  ~ILevelStageProcessor() = default;
};

}  // namespace fl

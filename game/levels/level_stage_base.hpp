#pragma once

#include <memory>
#include <string_view>

namespace fl {

// One step of a level (start, chest, fight, completion run). Stages are plain records; the stage processors
// give them behaviour.
class LevelStageBase {
 public:
  LevelStageBase() = default;
  virtual ~LevelStageBase() = default;

  // A copy that shares nothing mutable with this stage except what each record says it shares.
  virtual std::unique_ptr<LevelStageBase> Clone() const = 0;
  // The name its stage kind is registered under (StageKinds), for content, logs and failure messages.
  std::string_view TypeName() const;

 protected:
  LevelStageBase(const LevelStageBase&) = default;
  LevelStageBase& operator=(const LevelStageBase&) = default;
};

}  // namespace fl

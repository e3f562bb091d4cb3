#pragma once

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace fl::test {

// Captures what is logged while it lives, each line with its level prefix ("Warning: ...").
class CapturedLog {
 public:
  CapturedLog()
      : previous_(log::SetSink([this](log::Level level, std::string_view text) {
          lines_.push_back(std::string(log::LevelPrefix(level)) + std::string(text));
        })) {}
  ~CapturedLog() { log::SetSink(previous_); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  log::Sink previous_;
};

}  // namespace fl::test

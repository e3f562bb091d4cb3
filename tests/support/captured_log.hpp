/*
 * Swaps the log's sink for one that stores each line with its level, and puts the former sink back
 * on destruction. Lines caught meanwhile are not passed on to the former sink, and nested captures
 * must end in reverse order.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace fl::test {

// Collects what is logged while it lives.
class CapturedLog {
 public:
  CapturedLog()
      : previous_(log::SetSink([this](log::Level level, std::string_view text) {
          lines_.emplace_back(level, std::string(text));
        })) {}
  ~CapturedLog() { log::SetSink(previous_); }
  // The installed sink holds this object's address, so a copy would not receive lines yet would
  // restore the sink again.
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  const std::vector<std::pair<log::Level, std::string>>& Lines() const { return lines_; }
  std::vector<std::string> At(log::Level level) const {
    std::vector<std::string> texts;
    for (const auto& [lineLevel, text] : lines_) {
      if (lineLevel == level) texts.push_back(text);
    }
    return texts;
  }
  // Every line with its level prefix ("Warning: ..."), as the log prints it.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& [level, text] : lines_) texts.push_back(std::string(log::LevelPrefix(level)) + text);
    return texts;
  }
  void Clear() { lines_.clear(); }

 private:
  // Declared before previous_, whose initialiser installs the sink, so the list exists before the
  // first line arrives.
  std::vector<std::pair<log::Level, std::string>> lines_;
  log::Sink previous_;
};

}  // namespace fl::test

#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"

namespace fl {

// A file that cannot be read as a recording.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A played run as seeds plus the input events by frame: replaying it reproduces the run.
struct InputRecording {
  struct TimedEvent {
    std::int64_t frame = 0;  // the frame that saw the event
    InputEvent event;
    friend bool operator==(const TimedEvent&, const TimedEvent&) = default;
  };

  // The longest run a recording holds: a day of play. A replay runs every frame, so a larger count is a
  // damaged file rather than a run.
  static constexpr std::int64_t kMaxFrames = 24LL * 60 * 60 * 60;

  std::uint32_t seed = 0;
  // What the run started from, so a replay on other content or saves can be told apart.
  std::string contentIdentity;
  std::string dataIdentity;
  int screenWidth = 540;
  int screenHeight = 960;
  std::int64_t frameCount = 0;  // frames the run lasted
  std::vector<TimedEvent> events;

  void Save(const std::filesystem::path& file) const;
  // Throws RecordingError naming the file and what is wrong with it.
  static InputRecording Load(const std::filesystem::path& file);
};

}  // namespace fl

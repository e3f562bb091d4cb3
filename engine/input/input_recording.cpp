/*
 * Saves a run's input as JSON and loads it back, checking it on the way. Each event is an array of
 * frame, kind, x, y and key; Save and Load rely on that same order. Load reports malformed content
 * as a RecordingError that names the file.
 */
#include "engine/input/input_recording.hpp"

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

namespace fl {

namespace {

// Load accepts exactly this number, so raising it shuts out recordings saved before.
constexpr int kFormatVersion = 1;

}  // namespace

void InputRecording::Save(const std::filesystem::path& file) const {
  nlohmann::ordered_json root;
  root["version"] = kFormatVersion;
  root["seed"] = seed;
  root["content"] = contentIdentity;
  root["data"] = dataIdentity;
  root["screen"] = {screenWidth, screenHeight};
  root["frames"] = frameCount;
  // An ordered_json object keeps its members in a vector, so adding another key to root while this
  // reference is in use could leave it dangling.
  auto& list = root["events"] = nlohmann::ordered_json::array();
  for (const TimedEvent& timed : events) {
    list.push_back({timed.frame, static_cast<int>(timed.event.kind), timed.event.x, timed.event.y,
                    static_cast<int>(timed.event.key)});
  }
  // Written beside the target and renamed, so an interrupted save never leaves half a recording.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << root.dump() << '\n';
    if (!out) throw RecordingError("cannot write the recording " + partial.string());
  }
  // Replaces an existing recording of that name. A failure here throws
  // std::filesystem::filesystem_error, not RecordingError.
  std::filesystem::rename(partial, file);
}

InputRecording InputRecording::Load(const std::filesystem::path& file) {
  // A folder opens as a stream and only fails on the first read, with a message that loses its name.
  if (std::filesystem::is_directory(file))
    throw RecordingError("the recording " + file.string() + " is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RecordingError("cannot open the recording " + file.string());
  const std::string where = "recording " + file.string() + ": ";
  try {
    const auto root = nlohmann::json::parse(in);
    // Comes before the other fields are read, as another version may lay them out differently.
    if (root.at("version").get<int>() != kFormatVersion) {
      throw RecordingError(where + "unsupported version " + root.at("version").dump());
    }
    InputRecording recording;
    // Read as unsigned, a negative seed would silently turn into another run's seed.
    const auto& seed = root.at("seed");
    // Parsing stores -1 as signed and 1.0 as floating point, so both are refused. The range check
    // matters too: 4294967296 would become 0 in 32 bits.
    if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
      throw RecordingError(where + "seed " + seed.dump() + " is not a whole number from 0 to " +
                           std::to_string(std::numeric_limits<std::uint32_t>::max()));
    recording.seed = seed.get<std::uint32_t>();
    recording.contentIdentity = root.at("content").get<std::string>();
    recording.dataIdentity = root.at("data").get<std::string>();
    recording.screenWidth = root.at("screen").at(0).get<int>();
    recording.screenHeight = root.at("screen").at(1).get<int>();
    const auto& frames = root.at("frames");
    if (!frames.is_number_unsigned() || frames.get<std::uint64_t>() > kMaxFrames)
      throw RecordingError(where + "frames " + frames.dump() + " is not a whole number from 0 to " +
                           std::to_string(kMaxFrames) + " (a day of play)");
    // Fits the signed type, being at most kMaxFrames by now.
    recording.frameCount = frames.get<std::int64_t>();
    for (const auto& entry : root.at("events")) {
      TimedEvent timed;
      timed.frame = entry.at(0).get<std::int64_t>();
      const int kind = entry.at(1).get<int>();
      // Relies on the kinds running from 0 without gaps and on KeyUp being the last; a kind added
      // after it must become the new bound.
      if (kind < 0 || kind > static_cast<int>(InputEvent::Kind::KeyUp)) {
        throw RecordingError(where + "unknown event kind " + std::to_string(kind));
      }
      timed.event.kind = static_cast<InputEvent::Kind>(kind);
      timed.event.x = entry.at(2).get<float>();
      timed.event.y = entry.at(3).get<float>();
      // Any key number is accepted here; Input::Apply ignores those outside its slots.
      timed.event.key = static_cast<Key>(entry.at(4).get<int>());
      // Frames count from 1: with a frame count of 100, frames 1 and 100 pass while 0 and 101 do
      // not. A recording of 0 frames can hold no events.
      if (timed.frame < 1 || timed.frame > recording.frameCount) {
        throw RecordingError(where + "an event lies outside the recorded frames");
      }
      // Replay walks the events once, in order: an event listed after a later frame's would miss its own.
      if (!recording.events.empty() && timed.frame < recording.events.back().frame) {
        throw RecordingError(where + "an event of frame " + std::to_string(timed.frame) +
                             " comes after one of frame " + std::to_string(recording.events.back().frame) +
                             "; events must be in frame order");
      }
      // Several events may share a frame and keep their order in the file.
      recording.events.push_back(timed);
    }
    return recording;
  } catch (const nlohmann::json::exception& error) {
    // Syntax errors, missing members and wrong types all arrive here, as parse, at and get throw
    // exceptions of this family.
    throw RecordingError(where + error.what());
  }
}

}  // namespace fl

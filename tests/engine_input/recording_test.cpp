/*
 * Checks that a recorded input run can be saved, loaded and replayed with the same result, and
 * that damaged recordings are refused with a useful message. The round trip runs one scene on live
 * events while recording, feeds a second scene from the loaded file, and compares the logs a
 * component wrote in the two. The refusal cases put a text or a folder at a temporary path and
 * look for that path and a complaint in the RecordingError. The rest covers a missing file and the
 * largest values accepted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/input/input_system.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Records which frames saw a press and where the pointer was, frame by frame.
struct PressLog : Component {
  // Points at a local variable of RunFrames, so the component must not update once that call has
  // returned.
  std::vector<std::string>* log;
  void Update() override {
    Input& input = InputSystem::Of(GetScene());
    if (input.PointerPressedThisFrame()) {
      // An entry is the frame and x cut to a whole number: a press at x = 100 in frame 3 gives
      // "3:100".
      log->push_back(std::to_string(GetScene().GetClock().FrameCount()) + ":" +
                     std::to_string(static_cast<int>(input.PointerPosition().x)));
    }
  }
};

// Runs the scene for the given number of frames and returns what PressLog saw. Frames count from
// 1, like the clock's frame count in the log, and the events due in a frame are queued before
// RunFrame so that this very frame sees them.
std::vector<std::string> RunFrames(InputSystem& system, Scene& scene, std::int64_t frames,
                                   const std::vector<std::pair<std::int64_t, InputEvent>>& live) {
  std::vector<std::string> log;
  scene.CreateObject("log").AddComponent<PressLog>().log = &log;
  for (std::int64_t frame = 1; frame <= frames; ++frame) {
    for (const auto& [at, event] : live) {
      if (at == frame) system.Queue(event);
    }
    scene.RunFrame();
  }
  return log;
}

TEST(Recording, ReplayFeedsEachFrameWhatItSawWhenRecorded) {
  test::TempDir temp;
  const auto file = temp.Path() / "run.json";
  // The release in frame 4 is needed: a second press while the pointer is still held would not
  // count as a new one.
  const std::vector<std::pair<std::int64_t, InputEvent>> live = {
      {3, {InputEvent::Kind::PointerDown, 100, 5, Key::Unknown}},
      {4, {InputEvent::Kind::PointerUp, 100, 5, Key::Unknown}},
      {9, {InputEvent::Kind::PointerDown, 300, 5, Key::Unknown}},
  };
  std::vector<std::string> recorded;
  {
    Scene scene;
    InputSystem system(scene);
    InputRecording header;
    header.seed = 77;
    header.contentIdentity = "content";
    system.StartRecording(header);
    recorded = RunFrames(system, scene, 12, live);
    system.FinishRecording().Save(file);
  }
  const InputRecording loaded = InputRecording::Load(file);
  EXPECT_EQ(loaded.seed, 77u);
  EXPECT_EQ(loaded.frameCount, 12);
  ASSERT_EQ(loaded.events.size(), 3u);

  Scene scene;
  InputSystem system(scene);
  system.StartReplay(loaded);
  // Live input during a replay is ignored.
  const auto replayed =
      RunFrames(system, scene, 12, {{5, {InputEvent::Kind::PointerDown, 999, 5, Key::Unknown}}});
  EXPECT_EQ(replayed, recorded);
  // Compared with fixed values as well, so two empty logs cannot pass as equal. The live press at
  // x = 999 in frame 5 must not show up.
  EXPECT_EQ(replayed, (std::vector<std::string>{"3:100", "9:300"}));
  EXPECT_TRUE(system.ReplayFinished());
}

// A recording file that must be refused: its text (none for a folder in its place) and what the message says.
struct BadRecording {
  const char* name;
  std::optional<std::string> text;
  const char* complaint;
  friend void PrintTo(const BadRecording& bad, std::ostream* out) { *out << bad.name; }
};

// Builds a version 1 recording around the parts the cases vary. They are pasted in as raw text, so
// a case can write 2.5 or -1 just as a file would hold it. In an event the first number is the
// frame and the second the kind.
std::string Recording(const std::string& seed, const std::string& frames, const std::string& events) {
  return R"({"version":1,"seed":)" + seed + R"(,"content":"","data":"","screen":[1,1],"frames":)" + frames +
         R"(,"events":[)" + events + "]}";
}

class DamagedRecording : public testing::TestWithParam<BadRecording> {};

TEST_P(DamagedRecording, IsRefusedWithTheFileNamed) {
  test::TempDir temp;
  const auto file = temp.Path() / "bad.json";
  if (GetParam().text) {
    std::ofstream(file) << *GetParam().text;
  } else {
    std::filesystem::create_directory(file);
  }
  try {
    // Returning normally is a failure, and an exception of another type passes the catch below and
    // fails the test too.
    InputRecording::Load(file);
    ADD_FAILURE() << "accepted";
  } catch (const RecordingError& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(GetParam().complaint), std::string::npos) << error.what();
  }
}

// 9223372036854775807 is the largest signed 64-bit number, so it is the limit on frames that must
// refuse it, not an overflow. 4294967296 is one more than an unsigned 32-bit seed can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecording,
    testing::Values(
        BadRecording{"NotJson", "not json", "parse error"},
        BadRecording{"UnknownVersion", R"({"version":9})", "unsupported version 9"},
        BadRecording{"EventAfterTheLastFrame", Recording("1", "2", "[5,0,0,0,0]"),
                     "outside the recorded frames"},
        BadRecording{"UnknownEventKind", Recording("1", "2", "[1,7,0,0,0]"), "unknown event kind 7"},
        BadRecording{"EndlessFrames", Recording("1", "9223372036854775807", "[1,0,0,0,0]"),
                     "frames 9223372036854775807 is not a whole number from 0 to"},
        BadRecording{"NegativeFrames", Recording("1", "-1", ""), "frames -1 is not"},
        BadRecording{"FractionalFrames", Recording("1", "2.5", ""), "frames 2.5 is not"},
        BadRecording{"EventsOutOfFrameOrder", Recording("1", "9", "[7,0,0,0,0],[3,1,0,0,0]"),
                     "an event of frame 3 comes after one of frame 7"},
        BadRecording{"NegativeSeed", Recording("-1", "2", ""),
                     "seed -1 is not a whole number from 0 to 4294967295"},
        BadRecording{"SeedBeyondItsRange", Recording("4294967296", "2", ""), "seed 4294967296 is not"},
        BadRecording{"AFolderInItsPlace", std::nullopt, "is a folder, not a file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Recording, AMissingFileIsReportedWithItsName) {
  test::TempDir temp;
  const auto file = temp.Path() / "missing.json";
  try {
    InputRecording::Load(file);
    ADD_FAILURE() << "accepted";
  } catch (const RecordingError& error) {
    EXPECT_NE(std::string(error.what()).find("cannot open the recording " + file.string()), std::string::npos)
        << error.what();
  }
}

TEST(Recording, EventsOfOneFrameAndTheLongestRunAreAccepted) {
  test::TempDir temp;
  const auto file = temp.Path() / "ok.json";
  // Seed and frame count are at their upper limits. Two events share frame 2, so the rule on order
  // must refuse only a frame lower than the one before.
  std::ofstream(file) << Recording("4294967295", std::to_string(InputRecording::kMaxFrames),
                                   "[2,0,1,1,0],[2,2,1,1,0],[3,1,1,1,0]");
  const InputRecording loaded = InputRecording::Load(file);
  EXPECT_EQ(loaded.seed, 4294967295u);
  EXPECT_EQ(loaded.frameCount, InputRecording::kMaxFrames);
  EXPECT_EQ(loaded.events.size(), 3u);
}

}  // namespace
}  // namespace fl

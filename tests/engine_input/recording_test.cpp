#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/input_system.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Records which frames saw a press and where the pointer was, frame by frame.
struct PressLog : Component {
  std::vector<std::string>* log;
  void Update() override {
    Input& input = InputSystem::Of(GetScene());
    if (input.PointerPressedThisFrame()) {
      log->push_back(std::to_string(GetScene().GetClock().FrameCount()) + ":" +
                     std::to_string(static_cast<int>(input.PointerPosition().x)));
    }
  }
};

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
  EXPECT_EQ(replayed, (std::vector<std::string>{"3:100", "9:300"}));
  EXPECT_TRUE(system.ReplayFinished());
}

TEST(Recording, DamagedFilesAreReportedWithTheirName) {
  test::TempDir temp;
  const auto write = [&](const std::string& text) {
    const auto file = temp.Path() / "bad.json";
    std::ofstream(file) << text;
    return file;
  };
  const std::vector<std::string> damaged = {
      "not json",
      R"({"version":9})",
      R"({"version":1,"seed":1,"content":"","data":"","screen":[1,1],"frames":2,"events":[[5,0,0,0,0]]})",
      R"({"version":1,"seed":1,"content":"","data":"","screen":[1,1],"frames":2,"events":[[1,7,0,0,0]]})",
  };
  for (const std::string& text : damaged) {
    const auto file = write(text);
    try {
      InputRecording::Load(file);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const RecordingError& error) {
      EXPECT_NE(std::string(error.what()).find("bad.json"), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(InputRecording::Load(temp.Path() / "missing.json"), RecordingError);
}

}  // namespace
}  // namespace fl

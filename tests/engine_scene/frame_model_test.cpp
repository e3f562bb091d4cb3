/*
 * Checks the frame model: each RunFrame moves real time on by 1/60 s and game time by that step
 * times the scale, and runs hooks and component methods in a fixed order of phases. The
 * parameterised cases check the clock, the tests after them the order and the handling of a
 * negative scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct FrameCase {
  int frames;
  float timeScale;
};
void PrintTo(const FrameCase& c, std::ostream* os) {
  test::PrintFields(os, "frames", c.frames, "timeScale", c.timeScale);
}

class FrameModel : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameModel, NFramesAdvanceGameTimeByNSixtiethsTimesTheScale) {
  const FrameCase c = GetParam();
  Scene scene;
  scene.GetClock().SetTimeScale(c.timeScale);
  for (int i = 0; i < c.frames; ++i) scene.RunFrame();
  EXPECT_EQ(scene.GetClock().FrameCount(), c.frames);
  // For 600 frames at scale 0.5 this is 600 / 60 * 0.5 = 5 s of game time, against 10 s of real
  // time below.
  EXPECT_NEAR(scene.GetClock().Time(), c.frames / 60.0 * c.timeScale, 1e-9);
  EXPECT_NEAR(scene.GetClock().RealTime(), c.frames / 60.0, 1e-9);
  // With no frame run there is no step yet to compare.
  if (c.frames > 0) {
    EXPECT_FLOAT_EQ(scene.GetClock().DeltaTime(), static_cast<float>(c.timeScale / 60.0));
    EXPECT_FLOAT_EQ(scene.GetClock().FixedDeltaTime(), scene.GetClock().DeltaTime());
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, FrameModel,
                         testing::Values(FrameCase{0, 1.f}, FrameCase{1, 1.f}, FrameCase{60, 1.f},
                                         FrameCase{600, 0.5f}, FrameCase{30, 0.f}, FrameCase{6000, 2.f}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                           // gtest allows no spaces or dots in a test name, so the text goes
                           // through a helper first.
                           return test::TestNamePart(std::to_string(info.param.frames) + " frames at scale " +
                                                     testing::PrintToString(info.param.timeScale));
                         });

TEST(FrameModelOrder, HooksRunAtTheirPhases) {
  Scene scene;
  std::vector<std::string> log;
  struct Probe : Component {
    std::vector<std::string>* log;
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
  };
  scene.CreateObject("probe").AddComponent<Probe>().log = &log;
  // The hooks are registered out of phase order on purpose, so the expected log can only come from
  // the phases and not from the order of registration.
  scene.AddFrameHook(FramePhase::EndOfFrame, [&] { log.push_back("EndOfFrame"); });
  scene.AddFrameHook(FramePhase::Render, [&] { log.push_back("Render"); });
  scene.AddFrameHook(FramePhase::AfterUpdate, [&] { log.push_back("AfterUpdate"); });
  scene.AddFrameHook(FramePhase::AfterFixedUpdate, [&] { log.push_back("Physics"); });
  const int input = scene.AddFrameHook(FramePhase::Input, [&] { log.push_back("Input"); });
  scene.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"Input", "FixedUpdate", "Physics", "Update", "AfterUpdate",
                                           "LateUpdate", "Render", "EndOfFrame"}));
  // The number returned on registration identifies the hook to remove. The next frame then begins
  // with FixedUpdate.
  scene.RemoveFrameHook(input);
  log.clear();
  scene.RunFrame();
  EXPECT_EQ(log.front(), "FixedUpdate");
}

TEST(FrameModelOrder, NegativeTimeScaleClampsToZero) {
  Scene scene;
  scene.GetClock().SetTimeScale(-3.f);
  scene.RunFrame();
  EXPECT_EQ(scene.GetClock().Time(), 0.0);
}

}  // namespace
}  // namespace fl

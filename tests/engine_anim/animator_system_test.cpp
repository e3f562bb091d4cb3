// The frame system: every enabled animator advances each frame by game or unscaled time.
#include <gtest/gtest.h>

#include "engine/anim/animation_system.hpp"
#include "engine/core/clock.hpp"
#include "tests/engine_anim/animator_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct FrameCase {
  const char* name;
  AnimatorUpdateMode mode;
  float timeScale;
  bool enabled;
  float frames;  // how many frame steps the animator advanced by
};
void PrintTo(const FrameCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "timeScale", c.timeScale, "enabled", c.enabled, "frames", c.frames);
}

class AnimationSystemTest : public test::AnimatorTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(AnimationSystemTest, AdvancesEachEnabledAnimatorByItsKindOfTime) {
  const FrameCase& c = GetParam();
  AnimationSystem::Attach(scene_);
  controller_.State("Idle", nullptr);
  animator_.SetController(controller_.Build());
  animator_.updateMode = c.mode;
  animator_.SetSpeed(2.f);
  animator_.SetEnabled(c.enabled);
  scene_.GetClock().SetTimeScale(c.timeScale);
  for (int frame = 0; frame < 3; ++frame) scene_.RunFrame();
  const auto step = static_cast<float>(Clock::kFrameStep);
  // An Idle without clips lasts 1 s, so its normalized time counts seconds.
  EXPECT_NEAR(animator_.GetCurrentAnimatorStateInfo().normalizedTime, c.frames * step * 2.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationSystemTest,
    testing::Values(FrameCase{"game time", AnimatorUpdateMode::Normal, 0.5f, true, 1.5f},
                    FrameCase{"game time paused", AnimatorUpdateMode::Normal, 0.f, true, 0.f},
                    FrameCase{"unscaled time while paused", AnimatorUpdateMode::UnscaledTime, 0.f, true, 3.f},
                    FrameCase{"disabled", AnimatorUpdateMode::Normal, 1.f, false, 0.f}),
    test::ByName{});

}  // namespace
}  // namespace fl

/*
 * Plays a single effect on a fresh scene and samples the value it drives at chosen frames. Each
 * case pairs a function that builds the effect with one that reads a float from the scene, and the
 * shared test body steps the scene from sample to sample. Durations turn into frames at 60 per
 * second, so 0.5 s is 30 frames, and the last sample often sits on the frame where the effect
 * ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "feedback_scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::Effect;
using test::FeedbackScene;

// One value an effect drives, sampled after a number of frames from the start (one frame is 1/60 s).
struct Sample {
  int frame;
  float value;
};

// The effect is built by a function when the test runs, not when the cases are registered. The
// samples must be in ascending order of frames, since the scene can't run backwards.
struct EffectCase {
  const char* name;
  std::function<FeedbackEffect()> effect;
  std::function<float(FeedbackScene&)> read;
  std::vector<Sample> samples;
};
void PrintTo(const EffectCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name);
}

class EffectValues : public testing::TestWithParam<EffectCase> {};

// Frames in the samples count from the start, so only the difference from the last sample is run:
// samples at 6 and 15 run 6 frames and then 9.
TEST_P(EffectValues, FollowTheirCourseFrameByFrame) {
  const EffectCase& c = GetParam();
  FeedbackScene scene;
  scene.Play({c.effect()});
  int frame = 0;
  for (const Sample& sample : c.samples) {
    scene.RunFrames(sample.frame - frame);
    frame = sample.frame;
    EXPECT_NEAR(c.read(scene), sample.value, 1e-4f) << "after " << frame << " frames";
  }
}

float BodyScaleX(FeedbackScene& s) {
  return s.body.GetTransform().LocalScale().x;
}
// White has a green of 1 and red has 0, so this channel falls as the tint toward red grows.
float BodyGreen(FeedbackScene& s) {
  return s.renderer.GetMaterial().GetColor().g;
}
float PanelAlpha(FeedbackScene& s) {
  return s.group.alpha;
}
float LabelScaleX(FeedbackScene& s) {
  return s.labelObject.GetTransform().LocalScale().x;
}
float LabelAlpha(FeedbackScene& s) {
  return s.label.GetColor().a;
}
// Turns the flag into 1 or 0 so that it fits the same float samples as the other readers.
float LabelShown(FeedbackScene& s) {
  return s.labelObject.ActiveSelf() ? 1.f : 0.f;
}
float BodyActive(FeedbackScene& s) {
  return s.body.ActiveSelf() ? 1.f : 0.f;
}
float SparksEmitting(FeedbackScene& s) {
  return s.sparks.IsEmitting() ? 1.f : 0.f;
}

// The punch is 0.5 on each axis over a rest scale of 1, so a full swing peaks at 1.5. Without a
// curve the swings follow from vibrato and elasticity.
FeedbackEffect Punch(int vibrato, float elasticity, float duration, std::vector<glm::vec2> curve = {}) {
  FeedbackEffect effect = Effect(FeedbackEffectType::ScalePunch, "Body", duration);
  effect.punch = glm::vec3(0.5f);
  effect.vibrato = vibrato;
  effect.elasticity = elasticity;
  effect.curve = std::move(curve);
  return effect;
}

FeedbackEffect Flash(const Color& color, float duration) {
  FeedbackEffect effect = Effect(FeedbackEffectType::Flash, "Body", duration);
  effect.color = color;
  return effect;
}

// Linear easing keeps the expected alpha proportional to the time since the delay ended.
FeedbackEffect Fade(float alpha, float duration, float delay) {
  FeedbackEffect effect = Effect(FeedbackEffectType::Fade, "Panel", duration, delay);
  effect.alpha = alpha;
  effect.ease = EaseType::Linear;
  return effect;
}

// Going from 1 to 0, an ease that runs past its end would take the alpha below 0.
FeedbackEffect OvershootingFade() {
  FeedbackEffect effect = Fade(0.f, 0.5f, 0.f);
  effect.ease = EaseType::OutBack;
  return effect;
}

// The label is reached through the panel, so the path has two names. One second makes 60 frames,
// and a share of the duration converts directly: 30 % is frame 18.
FeedbackEffect Pop() {
  FeedbackEffect effect = Effect(FeedbackEffectType::LabelPop, "Panel/Label", 1.f);
  effect.text = "+12";
  effect.scale = 2.f;
  return effect;
}

FeedbackEffect Switch(bool active, float delay) {
  FeedbackEffect effect = Effect(FeedbackEffectType::Active, "Body", 0.f, delay);
  effect.active = active;
  return effect;
}

// Some samples worked out: the single swing at frame 6 of 30 is at t = 0.2, and sin(0.2 pi) =
// 0.587785 gives a scale of about 1.294. The second half-elastic swing bottoms out at frame 45
// with 1 - 0.125 = 0.875. The label's fade starts at frame 36, is halfway at 48 and has 1/24 left
// at 59; at 60 the label is hidden and its alpha is back at 1. The sparks loop, so their stop at
// frame 45 comes from the effect's delay of 15 frames plus its 30 frames of duration.
INSTANTIATE_TEST_SUITE_P(
    Effects, EffectValues,
    testing::Values(
        // One swing: sin(pi t) of the punch.
        EffectCase{"punchSingleSwing",
                   [] { return Punch(1, 1.f, 0.5f); },
                   BodyScaleX,
                   {{6, 1.f + 0.5f * 0.587785f}, {15, 1.5f}, {29, 1.f + 0.5f * 0.104528f}, {30, 1.f}}},
        // Two swings, the second half as big and below rest at half elasticity.
        EffectCase{"punchTwoSwingsHalfElastic",
                   [] { return Punch(2, 0.5f, 1.f); },
                   BodyScaleX,
                   {{15, 1.5f}, {30, 1.f}, {45, 1.f - 0.5f * 0.5f * 0.5f}, {60, 1.f}}},
        EffectCase{"punchStiffStaysAboveRest",
                   [] { return Punch(2, 0.f, 1.f); },
                   BodyScaleX,
                   {{15, 1.5f}, {45, 1.f}, {60, 1.f}}},
        EffectCase{"punchAlongCurve",
                   [] {
                     // Frame 6 is at t = 0.2, which is 0.4 of the way up the first segment, so the
                     // scale is 1 + 0.5 * 0.4 = 1.2. Frame 24 mirrors it on the way down.
                     return Punch(1, 1.f, 0.5f, {{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}});
                   },
                   BodyScaleX,
                   {{6, 1.f + 0.5f * 0.4f}, {15, 1.5f}, {24, 1.f + 0.5f * 0.4f}, {30, 1.f}}},
        // Green leaves white toward red and comes back.
        EffectCase{"flashToRedAndBack",
                   [] { return Flash(Color::Red, 1.f); },
                   BodyGreen,
                   {{15, 0.5f}, {30, 0.f}, {45, 0.5f}, {60, 1.f}}},
        EffectCase{"flashAlphaIsItsStrength",
                   [] {
                     // With an alpha of 0.5 the peak goes only half the way to red: green stops at
                     // 0.5 instead of 0.
                     return Flash({1.f, 0.f, 0.f, 0.5f}, 1.f);
                   },
                   BodyGreen,
                   {{30, 0.5f}, {60, 1.f}}},
        EffectCase{
            "fadeOut", [] { return Fade(0.f, 0.5f, 0.f); }, PanelAlpha, {{15, 0.5f}, {30, 0.f}, {40, 0.f}}},
        // Out-back passes its end value at 80 % of the time; the alpha stops at 0.
        EffectCase{"fadeOvershootStopsAtZero", OvershootingFade, PanelAlpha, {{24, 0.f}, {30, 0.f}}},
        EffectCase{"fadeWaitsForItsDelay",
                   [] { return Fade(0.f, 0.5f, 0.25f); },
                   PanelAlpha,
                   {{15, 1.f}, {30, 0.5f}, {45, 0.f}}},
        // Pops in from twice its size over 30 % of the time (out-quad), then fades over the last 40 %.
        EffectCase{"labelPopScale", Pop, LabelScaleX, {{9, 2.f - 0.75f}, {18, 1.f}, {40, 1.f}, {60, 1.f}}},
        EffectCase{"labelPopFade", Pop, LabelAlpha, {{36, 1.f}, {48, 0.5f}, {59, 1.f / 24.f}, {60, 1.f}}},
        EffectCase{"labelPopShowsThenHides", Pop, LabelShown, {{1, 1.f}, {59, 1.f}, {60, 0.f}}},
        EffectCase{
            "switchOffAfterItsDelay", [] { return Switch(false, 0.5f); }, BodyActive, {{29, 1.f}, {30, 0.f}}},
        EffectCase{"particlesEmitForTheirDuration",
                   [] { return Effect(FeedbackEffectType::Particles, "Body/Sparks", 0.5f, 0.25f); },
                   SparksEmitting,
                   {{14, 0.f}, {15, 1.f}, {44, 1.f}, {45, 0.f}}}),
    test::ByName{});

}  // namespace
}  // namespace fl

/*
 * Drives tweens through a real scene and checks where they leave their targets, when their handles
 * end and which callbacks run. A fixture builds a scene with a parent and a child object, a test
 * starts tweens on the child's transform or on a plain component, and running frames moves time on
 * by a sixtieth of a second each. The arithmetic in the checks rests on that step, so 0.5 s is 30
 * frames. One table runs the different kinds of tween through the same timing check and another
 * runs the ways of stopping one. The remaining tests cover delays, eases, clocks, target lifetime
 * and callbacks that start, kill or throw.
 */
#include "engine/time/tween.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/transform.hpp"
#include "tests/support/param_cases.hpp"
#include "time_test_scene.hpp"

namespace fl {
namespace {

// Compares component by component, so a failure names the axis that is off. The tolerance is
// absolute and applies to each axis alone, not to the distance between the points.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Stands in for the UI and render targets (canvas alpha, fill, material floats, anchored positions).
class Panel : public Component {
 public:
  float alpha = 1.f;
  glm::vec2 anchored{0.f};
  glm::vec3 tint{0.f};
  Color color = Color::White;
};

// Gives each test its own scene, so no tween or clock setting carries over to the next test. The
// lambdas in the tests capture this fixture or its members by reference, which works because it
// outlives the frames they run in.
class Tweens : public testing::Test {
 public:  // the case tables below reach into the fixture
  // The declaration order matters: members are initialised from top to bottom, and each reference
  // below is made from one above it. The scene must come first, then the parent, then the item
  // that hangs under it.
  test::TimeTestScene time;
  Object& parent = time.scene.CreateObject("parent");
  Object& item = time.scene.CreateObject("item", &parent.GetTransform());
  Transform& transform = item.GetTransform();
  Panel& panel = item.AddComponent<Panel>();

  // The parent's offset makes world and local positions differ: the item is at (1, 2, 3) locally
  // and at (11, 2, 3) in the world. A tween that mixed up the two spaces would miss its expected
  // end by 10 in x.
  void SetUp() override {
    parent.GetTransform().SetPosition({10.f, 0.f, 0.f});
    transform.SetLocalPosition({1.f, 2.f, 3.f});
  }
};

// One row of the table: start creates a half-second tween and returns its handle, and expectEnd
// checks the value it leaves behind. The duration has to stay 0.5 s in each row, because the
// shared test counts frames for it.
struct KindCase {
  const char* name;
  std::function<TweenHandle(Tweens&)> start;
  std::function<void(Tweens&)> expectEnd;
};
// GoogleTest finds this by argument type and uses it to describe a failing case. The std::function
// members have no readable form, so the name stands for the row.
void PrintTo(const KindCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name);
}

// The parameter comes in through WithParamInterface because Tweens already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class EachTweenKind : public Tweens, public testing::WithParamInterface<KindCase> {};

// Checks both sides of the end: after 29 frames the tween must still be active, and the 30th must
// end it. A duration that is one step short or long fails here, whatever the end value.
TEST_P(EachTweenKind, ReachesItsEndValueAtItsDuration) {
  const KindCase& c = GetParam();
  TweenHandle handle = c.start(*this);
  time.RunFrames(29);  // 0.5 s is 30 frames
  EXPECT_TRUE(handle.IsActive());
  time.RunFrames(1);
  EXPECT_FALSE(handle.IsActive());
  c.expectEnd(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachTweenKind,
    testing::Values(
        KindCase{"Position",
                 [](Tweens& t) {
                   // The target is in world space. Under the parent at x = 10 the local position
                   // has to become (-6, 5, 6) for this to hold.
                   return Tween::Position(t.transform, {4.f, 5.f, 6.f}, 0.5f);
                 },
                 [](Tweens& t) {
                   EXPECT_EQ(t.transform.Position(), glm::vec3(4.f, 5.f, 6.f));
                 }},
        KindCase{"LocalPosition",
                 [](Tweens& t) {
                   return Tween::LocalPosition(t.transform, {0.f, 0.f, 0.f}, 0.5f);
                 },
                 [](Tweens& t) {
                   EXPECT_EQ(t.transform.LocalPosition(), glm::vec3(0.f));
                 }},
        KindCase{"PositionZ", [](Tweens& t) { return Tween::PositionAxis(t.transform, Axis::Z, -7.f, 0.5f); },
                 [](Tweens& t) {
                   // Only z may change: x stays at 10 + 1 = 11 and y at 2, the world position from
                   // SetUp.
                   ExpectNear(t.transform.Position(), {11.f, 2.f, -7.f});
                 }},
        KindCase{"LocalPositionY",
                 [](Tweens& t) { return Tween::LocalPositionAxis(t.transform, Axis::Y, 9.f, 0.5f); },
                 [](Tweens& t) {
                   EXPECT_EQ(t.transform.LocalPosition(), glm::vec3(1.f, 9.f, 3.f));
                 }},
        KindCase{"LocalRotationQuaternion",
                 [](Tweens& t) {
                   // Turned away first, so there are 90 degrees to go. Starting at the identity,
                   // the end check would pass even if the tween did nothing.
                   t.transform.SetLocalEulerAngles({0.f, 90.f, 0.f});
                   return Tween::LocalRotation(t.transform, math::Identity(), 0.5f);
                 },
                 [](Tweens& t) {
                   EXPECT_NEAR(math::Angle(t.transform.LocalRotation(), math::Identity()), 0.f, 1e-3f);
                 }},
        KindCase{"RotationEuler",
                 [](Tweens& t) {
                   return Tween::EulerAngles(t.transform, {30.f, 45.f, 0.f}, 0.5f);
                 },
                 [](Tweens& t) {
                   // Compares the angle between the two rotations and not the Euler triples, since
                   // different triples can describe the same rotation.
                   EXPECT_NEAR(math::Angle(t.transform.Rotation(), math::FromEuler({30.f, 45.f, 0.f})), 0.f,
                               1e-3f);
                 }},
        KindCase{"LocalEuler",
                 [](Tweens& t) {
                   return Tween::LocalEulerAngles(t.transform, {0.f, 0.f, 120.f}, 0.5f);
                 },
                 [](Tweens& t) {
                   EXPECT_NEAR(math::Angle(t.transform.LocalRotation(), math::FromEuler({0.f, 0.f, 120.f})),
                               0.f, 1e-3f);
                 }},
        KindCase{"UniformScale", [](Tweens& t) { return Tween::Scale(t.transform, 2.5f, 0.5f); },
                 [](Tweens& t) {
                   EXPECT_EQ(t.transform.LocalScale(), glm::vec3(2.5f));
                 }},
        KindCase{"Value",
                 [](Tweens& t) {
                   // This kind is given its start, 3, instead of reading it from the target, so
                   // the alpha of 1 the panel begins with plays no part. The panel is passed as
                   // the target the tween belongs to.
                   return Tween::Value(t.panel, 3.f, 8.f, 0.5f, [&t](float v) { t.panel.alpha = v; });
                 },
                 [](Tweens& t) {
                   EXPECT_EQ(t.panel.alpha, 8.f);
                 }},
        KindCase{"Float",
                 [](Tweens& t) {
                   // Here the start comes from the getter, so alpha runs from its initial 1 down
                   // to 0.
                   return Tween::Float(
                       t.panel, [&t] { return t.panel.alpha; }, [&t](float v) { t.panel.alpha = v; }, 0.f,
                       0.5f);
                 },
                 [](Tweens& t) {
                   EXPECT_EQ(t.panel.alpha, 0.f);
                 }},
        KindCase{"Vector2",
                 [](Tweens& t) {
                   return Tween::Vector2(
                       t.panel, [&t] { return t.panel.anchored; },
                       [&t](const glm::vec2& v) { t.panel.anchored = v; }, {6.15f, 7.8f}, 0.5f);
                 },
                 [](Tweens& t) {
                   // Exact equality asks for the target itself at the end. A sum such as start +
                   // (end - start) may be off in the last bit for values like 6.15 and 7.8.
                   EXPECT_EQ(t.panel.anchored, glm::vec2(6.15f, 7.8f));
                 }},
        KindCase{"Vector3",
                 [](Tweens& t) {
                   return Tween::Vector3(
                       t.panel, [&t] { return t.panel.tint; }, [&t](const glm::vec3& v) { t.panel.tint = v; },
                       {1.f, -1.f, 0.5f}, 0.5f);
                 },
                 [](Tweens& t) {
                   EXPECT_EQ(t.panel.tint, glm::vec3(1.f, -1.f, 0.5f));
                 }},
        KindCase{"Color",
                 [](Tweens& t) {
                   return Tween::Color(
                       t.panel, [&t] { return t.panel.color; }, [&t](const Color& v) { t.panel.color = v; },
                       Color::Clear, 0.5f);
                 },
                 [](Tweens& t) {
                   EXPECT_EQ(t.panel.color, Color::Clear);
                 }}),
    test::ByName{});

// No ease is set, so this pins the default. At half time out-quad has covered 1 - (1 - 0.5)^2 =
// 0.75 of the way from 1 to 5, which puts x at 4, while linear would give 3. The y check shows
// that the other axes are left alone.
TEST_F(Tweens, MoveAlongTheDefaultEaseInBetween) {
  Tween::LocalPositionAxis(transform, Axis::X, 5.f, 1.f);
  time.RunFrames(30);
  EXPECT_NEAR(transform.LocalPosition().x, 1.f + 4.f * 0.75f, 1e-4f);  // out-quad at half time
  EXPECT_EQ(transform.LocalPosition().y, 2.f);
}

// Both tweens write to the same position, each on its own axis. The z tween ends after 15 frames
// and its 0 must survive the 15 further frames in which only y moves. If a tween wrote back the
// whole vector it had read at its start, one axis would undo the other.
TEST_F(Tweens, SingleAxisTweensOnOneObjectCombine) {
  Tween::LocalPositionAxis(transform, Axis::Y, 0.f, 0.5f).SetEase(EaseType::Linear);
  Tween::LocalPositionAxis(transform, Axis::Z, 0.f, 0.25f).SetEase(EaseType::InCubic);
  time.RunFrames(30);
  EXPECT_EQ(transform.LocalPosition(), glm::vec3(1.f, 0.f, 0.f));
}

// The delay takes the first 30 frames and the object is moved to x = 2 in the middle of it. Half
// way through the tween itself x is then 1; had the start been read at creation, when x was 1, it
// would be 0.5.
TEST_F(Tweens, AStartDelayHoldsTheTweenAndItsStartValueIsReadWhenItStarts) {
  TweenHandle handle =
      Tween::LocalPositionAxis(transform, Axis::X, 0.f, 0.5f).SetDelay(0.5f).SetEase(EaseType::Linear);
  time.RunFrames(15);
  transform.SetLocalPosition({2.f, 2.f, 3.f});  // moved during the delay: the tween starts from here
  time.RunFrames(15);
  EXPECT_EQ(transform.LocalPosition().x, 2.f);
  time.RunFrames(15);
  EXPECT_NEAR(transform.LocalPosition().x, 1.f, 1e-4f);
  time.RunFrames(15);
  EXPECT_EQ(transform.LocalPosition().x, 0.f);
  EXPECT_FALSE(handle.IsActive());
}

// One way of stopping a running tween. The function pointer takes the handle by reference, and a
// lambda without captures converts to it.
struct StopCase {
  const char* name;
  void (*stop)(TweenHandle& handle);
  float expectedAlpha;  // the tween goes from 0 to 1 linearly and is stopped at half way
  // Also the number of extra updates the stop causes, since completing reports one last update and
  // a plain kill reports none.
  int completions;
};
void PrintTo(const StopCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "expectedAlpha", c.expectedAlpha, "completions", c.completions);
}

class StoppingATween : public Tweens, public testing::WithParamInterface<StopCase> {};

// Stops a one-second tween after 30 frames, at alpha 0.5, and then looks for three things: where
// the value rests, whether completion was reported, and how many updates ran.
TEST_P(StoppingATween, KillLeavesItWhereItIsCompleteFinishesIt) {
  const StopCase c = GetParam();
  // Set before the tween is made, because the getter supplies its start value and the panel begins
  // at 1, which is also the target.
  panel.alpha = 0.f;
  int completions = 0;
  int updates = 0;
  TweenHandle handle =
      Tween::Float(
          panel, [this] { return panel.alpha; }, [this](float v) { panel.alpha = v; }, 1.f, 1.f)
          .SetEase(EaseType::Linear)
          .OnUpdate([&updates] { ++updates; })
          .OnComplete([&completions] { ++completions; });
  time.RunFrames(30);
  c.stop(handle);
  EXPECT_FALSE(handle.IsActive());
  // Longer than the half second that was left, so a tween that went on in spite of the stop would
  // show in the value or in the counts.
  time.RunFrames(60);
  EXPECT_NEAR(panel.alpha, c.expectedAlpha, 1e-4f);
  EXPECT_EQ(completions, c.completions);
  // One update for each of the 30 frames, plus one when the stop completes the tween: 30 for a
  // plain kill and 31 otherwise.
  EXPECT_EQ(updates, 30 + c.completions);
}

INSTANTIATE_TEST_SUITE_P(Ways, StoppingATween,
                         testing::Values(StopCase{"Kill", [](TweenHandle& h) { h.Kill(); }, 0.5f, 0},
                                         StopCase{"KillCompleting", [](TweenHandle& h) { h.Kill(true); }, 1.f,
                                                  1},
                                         StopCase{"Complete", [](TweenHandle& h) { h.Complete(); }, 1.f, 1}),
                         test::ByName{});

// KillAll picks tweens by the target they were started with. Two tweens share the transform and
// must both end; one on a component of the same object and one on another object's transform must
// go on.
TEST_F(Tweens, KillAllStopsEveryTweenOfTheTargetOnly) {
  Object& other = time.scene.CreateObject("other");
  TweenHandle move = Tween::LocalPosition(transform, {0.f, 0.f, 0.f}, 1.f);
  TweenHandle grow = Tween::Scale(transform, 3.f, 1.f);
  TweenHandle fade = Tween::Value(panel, 0.f, 1.f, 1.f, [](float) {});
  TweenHandle elsewhere = Tween::Scale(other.GetTransform(), 3.f, 1.f);
  time.RunFrames(10);
  const glm::vec3 stoppedAt = transform.LocalPosition();
  Tween::KillAll(transform);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(grow.IsActive());
  EXPECT_TRUE(fade.IsActive());  // belongs to the component, not to the object's transform
  EXPECT_TRUE(elsewhere.IsActive());
  // With the 10 frames before, this makes 70, past the 60 that the untouched scale tween needs to
  // reach 3. The killed move must not have shifted the position in that time.
  time.RunFrames(60);
  EXPECT_EQ(transform.LocalPosition(), stoppedAt);
  EXPECT_EQ(other.GetTransform().LocalScale(), glm::vec3(3.f));
  Tween::KillAll(panel);
  EXPECT_FALSE(fade.IsActive());
}

// The scale tween is still in its five-second delay when it is killed, so it has not taken a step.
// Completing it must apply its end value all the same.
TEST_F(Tweens, KillAllCanCompleteThem) {
  Tween::LocalPosition(transform, {0.f, 0.f, 0.f}, 1.f);
  Tween::Scale(transform, 3.f, 1.f).SetDelay(5.f);
  time.RunFrames(2);
  Tween::KillAll(transform, true);
  EXPECT_EQ(transform.LocalPosition(), glm::vec3(0.f));
  EXPECT_EQ(transform.LocalScale(), glm::vec3(3.f));
}

// Destroying is deferred to the end of the frame, so the tweens may still call back during that
// frame. The count is therefore taken after it, and from then on it must not change, neither in
// later frames nor through the old handle.
TEST_F(Tweens, ATweenOfADestroyedTargetEndsWithoutCallingBack) {
  int callbacks = 0;
  TweenHandle handle =
      Tween::Scale(transform, 2.f, 0.5f).OnUpdate([&callbacks] { ++callbacks; }).OnComplete([&callbacks] {
        ++callbacks;
      });
  TweenHandle value = Tween::Value(panel, 0.f, 1.f, 0.5f, [&callbacks](float) { ++callbacks; });
  time.scene.Destroy(item);
  time.RunFrames(1);  // the object goes at the end of this frame, after one step
  const int afterDestroy = callbacks;
  time.RunFrames(60);
  EXPECT_EQ(callbacks, afterDestroy);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_FALSE(value.IsActive());
  handle.Complete();  // harmless on an ended tween
  EXPECT_EQ(callbacks, afterDestroy);
}

// The curve's value is the share of the way covered, and it may leave the range 0 to 1. From scale
// 1 to 2, a value of 1.2 at half time gives 1 + 1.2 = 2.2.
TEST_F(Tweens, ACurveEaseShapesTheWay) {
  // A punch: up to 1.2 times the way at the middle and back to the start.
  const Curve punch(std::vector<Keyframe>{{0.f, 0.f}, {0.5f, 1.2f}, {1.f, 0.f}});
  transform.SetLocalScale(glm::vec3(1.f));
  TweenHandle handle = Tween::Scale(transform, 2.f, 1.f).SetEase(punch);
  time.RunFrames(30);
  EXPECT_NEAR(transform.LocalScale().x, 2.2f, 1e-4f);
  time.RunFrames(30);
  // The last step goes through the curve as well: it ends at 0, so the scale finishes at its start
  // of 1 and not at the target of 2.
  EXPECT_EQ(transform.LocalScale(), glm::vec3(1.f));
  EXPECT_FALSE(handle.IsActive());
}

// 0.35 s is 21 frames, which the loop steps one at a time to catch the peak. The way is 0.5 long,
// so passing 1.05 means an overshoot of more than a tenth of it, and the last frame must still
// land exactly on 1.
TEST_F(Tweens, OutBackOvershootsTheEndValueAndSettlesOnIt) {
  transform.SetLocalScale(glm::vec3(0.5f));
  Tween::Scale(transform, 1.f, 0.35f).SetEase(EaseType::OutBack, 2.5f);
  float largest = 0.f;
  for (int frame = 0; frame < 21; ++frame) {
    time.RunFrames(1);
    largest = std::max(largest, transform.LocalScale().x);
  }
  EXPECT_GT(largest, 1.05f);
  EXPECT_EQ(transform.LocalScale(), glm::vec3(1.f));
}

// The seed makes the random offsets repeat from run to run. 0.3 s is 18 frames: the first 17 must
// stay within the strength of 0.1 on x and leave y and z untouched, and the 18th must put the
// start position back exactly.
TEST_F(Tweens, ShakeMovesAroundTheStartAndReturnsToIt) {
  GlobalRandom().Seed(7);
  const glm::vec3 start = transform.LocalPosition();
  TweenHandle handle = Tween::ShakePosition(transform, 0.3f, {0.1f, 0.f, 0.f}, 10, 90.f, true);
  float farthest = 0.f;
  for (int frame = 0; frame < 17; ++frame) {
    time.RunFrames(1);
    const glm::vec3 offset = transform.LocalPosition() - start;
    EXPECT_EQ(offset.y, 0.f);
    EXPECT_EQ(offset.z, 0.f);
    EXPECT_LE(std::abs(offset.x), 0.1f + 1e-6f);
    farthest = std::max(farthest, std::abs(offset.x));
  }
  // Without this a shake that never moved would pass the bounds above.
  EXPECT_GT(farthest, 0.f);
  EXPECT_TRUE(handle.IsActive());
  time.RunFrames(1);
  EXPECT_EQ(transform.LocalPosition(), start);
  EXPECT_FALSE(handle.IsActive());
}

// With the time scale at 0, the tween on the default clock cannot advance, while the one switched
// to real time finishes its 30 frames.
TEST_F(Tweens, RealTimeTweensRunWhileTheGameIsPaused) {
  time.scene.GetClock().SetTimeScale(0.f);
  TweenHandle paused = Tween::Value(panel, 0.f, 1.f, 0.5f, [](float) {});
  TweenHandle real = Tween::Scale(transform, 2.f, 0.5f).SetUpdate(TimeKind::Real);
  time.RunFrames(30);
  EXPECT_TRUE(paused.IsActive());
  EXPECT_FALSE(real.IsActive());
  EXPECT_EQ(transform.LocalScale(), glm::vec3(2.f));
}

// The first 30 frames bring the tween to 0.5 on game time. The game clock is then stopped, so the
// next quarter second can only come from the real one: 0.5 + 0.25 = 0.75. Restarting on the switch
// would give 0.25.
TEST_F(Tweens, SwitchingClocksKeepsHowFarATweenHasCome) {
  transform.SetLocalScale(glm::vec3(0.f));
  TweenHandle handle = Tween::Scale(transform, 1.f, 1.f).SetEase(EaseType::Linear);
  time.RunFrames(30);
  time.scene.GetClock().SetTimeScale(0.f);
  handle.SetUpdate(TimeKind::Real);
  time.RunFrames(15);
  EXPECT_NEAR(transform.LocalScale().x, 0.75f, 1e-4f);
}

TEST_F(Tweens, CallbacksMayStartAndKillTweens) {
  // Declared ahead of the first tween because its completion callback assigns to it. That callback
  // also uses first by reference, which works because it runs in a later frame, once first has
  // been initialised.
  TweenHandle second;
  TweenHandle first = Tween::Scale(transform, 2.f, 0.1f).OnComplete([&] {
    second = Tween::LocalPositionAxis(transform, Axis::X, 0.f, 0.1f);
    first.Kill();  // already complete: nothing happens
  });
  // 0.1 s is 6 frames, so the callback runs in the last of them.
  time.RunFrames(6);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(transform.LocalPosition().x, 1.f);  // the new tween takes its first step in the next frame
  time.RunFrames(6);
  EXPECT_EQ(transform.LocalPosition().x, 0.f);
}

TEST_F(Tweens, ATweenKilledInItsOwnUpdateStopsThere) {
  int updates = 0;
  bool completed = false;
  // Declared on its own so that the update callback can refer to it; it holds the tween by the
  // time the first frame calls back.
  TweenHandle handle;
  handle = Tween::Scale(transform, 2.f, 1.f)
               .OnUpdate([&] {
                 if (++updates == 3) handle.Kill();
               })
               .OnComplete([&completed] { completed = true; });
  // Half a second past the full duration. Updates must stop at the third, and completion must not
  // be reported for a tween that was killed.
  time.RunFrames(90);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(completed);
}

// The exception travels out of RunFrame to the caller, and only the tween that threw is ended. The
// second run of frames must not throw again, and it lets the healthy tween reach its end.
TEST_F(Tweens, ACallbackFailureEndsThatTweenAndTheFrameReportsIt) {
  TweenHandle failing =
      Tween::Scale(transform, 2.f, 1.f).OnUpdate([] { throw std::runtime_error("bad update"); });
  TweenHandle healthy = Tween::Value(panel, 0.f, 1.f, 1.f, [](float) {});
  EXPECT_THROW(time.scene.RunFrame(), std::runtime_error);
  EXPECT_FALSE(failing.IsActive());
  EXPECT_TRUE(healthy.IsActive());
  time.RunFrames(60);
  EXPECT_FALSE(healthy.IsActive());
}

// 0.05 s is 3 frames, after which the active count must be back at 0. Going round three times
// shows that ended tweens do not pile up: each round starts from nothing and counts 5 again.
TEST_F(Tweens, EndedTweensFreeTheirSlotsForNewOnes) {
  TweenRunner& runner = time.systems.Tweens();
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5; ++i) Tween::Scale(transform, 1.f + static_cast<float>(i), 0.05f);
    EXPECT_EQ(runner.ActiveCount(), 5u);
    time.RunFrames(3);
    EXPECT_EQ(runner.ActiveCount(), 0u);
  }
}

}  // namespace
}  // namespace fl

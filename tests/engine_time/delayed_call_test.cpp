/*
 * Checks when calls scheduled with DelayedCall and InvokeByName run, and that cancelled or
 * orphaned ones do not. Tests schedule work on a component, advance the scene by whole frames and
 * compare recorded strings; nothing here sleeps, since frame counts stand for time at 60 frames
 * per second. DelayedCalls supplies the scene, the owner and the recorder, and InvokeByNameTest
 * adds two component types with registered methods.
 */
#include "engine/time/delayed_call.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/invoke_by_name.hpp"
#include "tests/support/param_cases.hpp"
#include "time_test_scene.hpp"

namespace fl {
namespace {

class DelayedCalls : public testing::Test {
 protected:
  test::TimeTestScene time_;
  test::Host& host_ = time_.scene.CreateObject("host").AddComponent<test::Host>();
  std::vector<std::string> calls_;

  // The frame number is read when the closure runs, not when it is made, so "call@30" tells the
  // frame of the call.
  std::function<void()> Record(std::string what) {
    return [this, what] {
      calls_.push_back(what + "@" + std::to_string(time_.scene.GetClock().FrameCount()));
    };
  }
};

struct ScaledDelayCase {
  const char* name;
  TimeKind timeKind;
  int framesUntilCall;
};
void PrintTo(const ScaledDelayCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "timeKind", c.timeKind, "framesUntilCall", c.framesUntilCall);
}

class ScaledDelays : public DelayedCalls, public testing::WithParamInterface<ScaledDelayCase> {};

TEST_P(ScaledDelays, GameDelaysStretchWithTheTimeScaleRealOnesDoNot) {
  const ScaledDelayCase c = GetParam();
  time_.scene.GetClock().SetTimeScale(0.05f);
  DelayedCall::After(host_, 0.5f, c.timeKind, Record("call"));
  time_.RunFrames(c.framesUntilCall - 1);
  EXPECT_TRUE(calls_.empty());
  // Runs well past the due frame: the Real case goes from 29 to 59, and the lone entry "call@30"
  // then shows both the right frame and that the call did not repeat.
  time_.RunFrames(c.framesUntilCall);
  EXPECT_EQ(calls_, (std::vector<std::string>{"call@" + std::to_string(c.framesUntilCall)}));
}

// 0.5 s at scale 0.05 needs 0.5 / 0.05 = 10 s of frames, 600 at 60 per second; real time ignores
// the scale and needs 30.
INSTANTIATE_TEST_SUITE_P(TimeScale, ScaledDelays,
                         testing::Values(ScaledDelayCase{"Game", TimeKind::Game, 600},
                                         ScaledDelayCase{"Real", TimeKind::Real, 30}),
                         test::ByName{});

TEST_F(DelayedCalls, ACallCancelledBeforeItRunsNeverRuns) {
  TweenHandle handle = DelayedCall::After(host_, 0.3f, TimeKind::Real, Record("cancelled"));
  time_.RunFrames(10);
  handle.Kill();
  EXPECT_FALSE(handle.IsActive());
  time_.RunFrames(60);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(DelayedCalls, ACallCancelledByAnEarlierCallOfTheSamePassNeverRuns) {
  // Like a reward arriving in the same frame as the ad-closed fallback it cancels.
  TweenHandle fallback;
  // Both calls fall due in the same frame and run in the order they were made. The handle is
  // captured by reference because it is assigned on the next line; a copy would stay empty.
  DelayedCall::After(host_, 0.5f, TimeKind::Real, [&fallback] { fallback.Kill(); });
  fallback = DelayedCall::After(host_, 0.5f, TimeKind::Real, Record("fallback"));
  time_.RunFrames(60);
  EXPECT_TRUE(calls_.empty());
  EXPECT_FALSE(fallback.IsActive());
}

TEST_F(DelayedCalls, CompleteRunsTheCallAtOnceAndOnlyOnce) {
  TweenHandle handle = DelayedCall::After(host_, 5.f, TimeKind::Game, Record("now"));
  handle.Complete();
  EXPECT_EQ(calls_, (std::vector<std::string>{"now@0"}));
  time_.RunFrames(400);
  EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(DelayedCalls, ACallOfADestroyedOwnerNeverRuns) {
  DelayedCall::After(host_, 0.1f, TimeKind::Game, Record("orphan"));
  time_.scene.Destroy(host_.GetObject());
  time_.RunFrames(30);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(DelayedCalls, AZeroDelayRunsInTheNextDelayedCallPass) {
  DelayedCall::After(host_, 0.f, TimeKind::Game, Record("soon"));
  EXPECT_TRUE(calls_.empty());
  time_.RunFrames(1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"soon@1"}));
}

TEST_F(DelayedCalls, ACallMadeByACallWaitsForTheNextPass) {
  DelayedCall::After(host_, 0.f, TimeKind::Game, [this] {
    Record("outer")();
    // Even with zero delay, a call added during a pass is left for the next one; otherwise a call
    // that schedules itself again could keep one pass going forever.
    DelayedCall::After(host_, 0.f, TimeKind::Game, Record("inner"));
  });
  time_.RunFrames(2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"outer@1", "inner@2"}));
}

class Enemy : public Component {
 public:
  std::vector<std::string> called;
  void EnableAI() { called.push_back("EnableAI"); }
  virtual void Death() { called.push_back("Enemy.Death"); }
};

class Boss : public Enemy {
 public:
  void Detach() { called.push_back("Detach"); }
  // Does not override Enemy::Death, so a virtual call on a Boss would record "Enemy.Death".
  // "Boss.Death" can therefore come only from the method registered for Boss under the name
  // "Death".
  void BossDeath() { called.push_back("Boss.Death"); }
};

class InvokeByNameTest : public DelayedCalls {
 protected:
  void SetUp() override {
    RegisterInvokable<Enemy>("EnableAI", &Enemy::EnableAI);
    RegisterInvokable<Enemy>("Death", &Enemy::Death);
    RegisterInvokable<Boss>("Detach", &Boss::Detach);
    RegisterInvokable<Boss>("Death", &Boss::BossDeath);
  }
  Enemy& enemy_ = time_.scene.CreateObject("enemy").AddComponent<Enemy>();
  Boss& boss_ = time_.scene.CreateObject("boss").AddComponent<Boss>();
};

TEST_F(InvokeByNameTest, CallsTheNamedMethodAfterTheDelayInGameTime) {
  time_.scene.GetClock().SetTimeScale(0.5f);
  InvokeByName(enemy_, "EnableAI", 0.5f);
  time_.RunFrames(59);
  EXPECT_TRUE(enemy_.called.empty());
  time_.RunFrames(1);
  EXPECT_EQ(enemy_.called, (std::vector<std::string>{"EnableAI"}));
}

TEST_F(InvokeByNameTest, FindsBaseMethodsAndPrefersTheExactTypesOwn) {
  InvokeByName(boss_, "EnableAI", 0.f);
  InvokeByName(boss_, "Detach", 0.f);
  InvokeByName(boss_, "Death", 0.f);
  InvokeByName(enemy_, "Death", 0.f);
  time_.RunFrames(1);
  EXPECT_EQ(boss_.called, (std::vector<std::string>{"EnableAI", "Detach", "Boss.Death"}));
  EXPECT_EQ(enemy_.called, (std::vector<std::string>{"Enemy.Death"}));
}

// "Detach" is registered for Boss, and the lookup does not go from Enemy down to derived types;
// Host has no "EnableAI" registered here. Both throw from InvokeByName itself, with no frame run.
TEST_F(InvokeByNameTest, AnUnknownNameFailsWhenTheCallIsMade) {
  EXPECT_THROW(InvokeByName(enemy_, "Detach", 0.1f), std::invalid_argument);
  EXPECT_THROW(InvokeByName(host_, "EnableAI", 0.1f), std::invalid_argument);
}

TEST_F(InvokeByNameTest, CancelledInvocationsDoNotRun) {
  TweenHandle handle = InvokeByName(enemy_, "EnableAI", 0.1f);
  handle.Kill();
  time_.RunFrames(20);
  EXPECT_TRUE(enemy_.called.empty());
}

}  // namespace
}  // namespace fl

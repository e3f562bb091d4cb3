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
  test::TimeTestScene time;
  test::Host& host = time.scene.CreateObject("host").AddComponent<test::Host>();
  std::vector<std::string> calls;

  std::function<void()> Record(std::string what) {
    return [this, what] {
      calls.push_back(what + "@" + std::to_string(time.scene.GetClock().FrameCount()));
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
  time.scene.GetClock().SetTimeScale(0.05f);
  DelayedCall::After(host, 0.5f, c.timeKind, Record("call"));
  time.RunFrames(c.framesUntilCall - 1);
  EXPECT_TRUE(calls.empty());
  time.RunFrames(c.framesUntilCall);
  EXPECT_EQ(calls, (std::vector<std::string>{"call@" + std::to_string(c.framesUntilCall)}));
}

INSTANTIATE_TEST_SUITE_P(TimeScale, ScaledDelays,
                         testing::Values(ScaledDelayCase{"Game", TimeKind::Game, 600},
                                         ScaledDelayCase{"Real", TimeKind::Real, 30}),
                         test::ByName{});

TEST_F(DelayedCalls, ACallCancelledBeforeItRunsNeverRuns) {
  TweenHandle handle = DelayedCall::After(host, 0.3f, TimeKind::Real, Record("cancelled"));
  time.RunFrames(10);
  handle.Kill();
  EXPECT_FALSE(handle.IsActive());
  time.RunFrames(60);
  EXPECT_TRUE(calls.empty());
}

TEST_F(DelayedCalls, ACallCancelledByAnEarlierCallOfTheSamePassNeverRuns) {
  // Like a reward arriving in the same frame as the ad-closed fallback it cancels.
  TweenHandle fallback;
  DelayedCall::After(host, 0.5f, TimeKind::Real, [&fallback] { fallback.Kill(); });
  fallback = DelayedCall::After(host, 0.5f, TimeKind::Real, Record("fallback"));
  time.RunFrames(60);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(fallback.IsActive());
}

TEST_F(DelayedCalls, CompleteRunsTheCallAtOnceAndOnlyOnce) {
  TweenHandle handle = DelayedCall::After(host, 5.f, TimeKind::Game, Record("now"));
  handle.Complete();
  EXPECT_EQ(calls, (std::vector<std::string>{"now@0"}));
  time.RunFrames(400);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayedCalls, ACallOfADestroyedOwnerNeverRuns) {
  DelayedCall::After(host, 0.1f, TimeKind::Game, Record("orphan"));
  time.scene.Destroy(host.GetObject());
  time.RunFrames(30);
  EXPECT_TRUE(calls.empty());
}

TEST_F(DelayedCalls, AZeroDelayRunsInTheNextDelayedCallPass) {
  DelayedCall::After(host, 0.f, TimeKind::Game, Record("soon"));
  EXPECT_TRUE(calls.empty());
  time.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"soon@1"}));
}

TEST_F(DelayedCalls, ACallMadeByACallWaitsForTheNextPass) {
  DelayedCall::After(host, 0.f, TimeKind::Game, [this] {
    Record("outer")();
    DelayedCall::After(host, 0.f, TimeKind::Game, Record("inner"));
  });
  time.RunFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer@1", "inner@2"}));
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
  Enemy& enemy = time.scene.CreateObject("enemy").AddComponent<Enemy>();
  Boss& boss = time.scene.CreateObject("boss").AddComponent<Boss>();
};

TEST_F(InvokeByNameTest, CallsTheNamedMethodAfterTheDelayInGameTime) {
  time.scene.GetClock().SetTimeScale(0.5f);
  InvokeByName(enemy, "EnableAI", 0.5f);
  time.RunFrames(59);
  EXPECT_TRUE(enemy.called.empty());
  time.RunFrames(1);
  EXPECT_EQ(enemy.called, (std::vector<std::string>{"EnableAI"}));
}

TEST_F(InvokeByNameTest, FindsBaseMethodsAndPrefersTheExactTypesOwn) {
  InvokeByName(boss, "EnableAI", 0.f);
  InvokeByName(boss, "Detach", 0.f);
  InvokeByName(boss, "Death", 0.f);
  InvokeByName(enemy, "Death", 0.f);
  time.RunFrames(1);
  EXPECT_EQ(boss.called, (std::vector<std::string>{"EnableAI", "Detach", "Boss.Death"}));
  EXPECT_EQ(enemy.called, (std::vector<std::string>{"Enemy.Death"}));
}

TEST_F(InvokeByNameTest, AnUnknownNameFailsWhenTheCallIsMade) {
  EXPECT_THROW(InvokeByName(enemy, "Detach", 0.1f), std::invalid_argument);
  EXPECT_THROW(InvokeByName(host, "EnableAI", 0.1f), std::invalid_argument);
}

TEST_F(InvokeByNameTest, CancelledInvocationsDoNotRun) {
  TweenHandle handle = InvokeByName(enemy, "EnableAI", 0.1f);
  handle.Kill();
  time.RunFrames(20);
  EXPECT_TRUE(enemy.called.empty());
}

}  // namespace
}  // namespace fl

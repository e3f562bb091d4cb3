/*
 * Checks when coroutine routines resume, relative to frames, the time scale and the life of the
 * component that owns them. Walker holds the sample routines and writes their steps with the frame
 * number; the Routines fixture puts one Walker in a scene, and the tests start a routine, run
 * frames and compare the log. A routine runs inside StartRoutine up to its first wait, then goes
 * on during later frames until it returns, throws, is stopped or loses its owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/routine.hpp"
#include "engine/time/routine_runner.hpp"
#include "tests/support/param_cases.hpp"
#include "time_test_scene.hpp"

namespace fl {
namespace {

struct Operation {
  bool done = false;
  bool IsDone() const { return done; }
};

// Owns the routines under test and writes what they do, with the frame it happened in.
class Walker : public Component {
 public:
  explicit Walker(std::vector<std::string>& log) : log(log) {}

  std::vector<std::string>& log;  // kept outside, so it survives the walker
  bool flag = false;
  std::shared_ptr<Operation> operation = std::make_shared<Operation>();

  void Write(const std::string& what) {
    log.push_back(what + "@" + std::to_string(GetScene().GetClock().FrameCount()));
  }

  Routine WaitGame(float seconds) {
    Write("begin");
    co_await WaitSeconds(seconds);
    Write("end");
  }
  Routine WaitReal(float seconds) {
    Write("begin");
    co_await WaitRealSeconds(seconds);
    Write("end");
  }
  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      co_await NextFrame();
      Write("frame");
    }
  }
  Routine UntilFlag() {
    // The coroutine keeps the walker as a pointer, not a copy, so it must not resume after the
    // walker is destroyed; the Destroyed row of RoutineOwner checks that.
    co_await WaitUntil([this] { return flag; });
    Write("flag");
  }
  Routine ForOperation() {
    co_await WaitFor(operation);
    Write("operation");
  }
  Routine AtEndOfFrame() {
    co_await WaitEndOfFrame();
    Write("end-of-frame");
    co_await WaitEndOfFrame();
    Write("end-of-frame");
  }
  // The handle is taken by value so that it lives in the coroutine's own frame; a reference could
  // dangle once the caller of StartRoutine moves on.
  Routine ForOther(RoutineHandle other) {
    co_await WaitFor(other);
    Write("other-done");
  }
  Routine Failing() {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  }
  Routine StopsItself(RoutineHandle* self) {
    // The first wait lets StartRoutine return and the caller store the handle that self points to;
    // before that, Stop would act on an empty one.
    co_await NextFrame();
    self->Stop();
    Write("after-stop");
    co_await NextFrame();
    Write("never");
  }
};

class Routines : public testing::Test {
 protected:
  test::TimeTestScene time_;
  std::vector<std::string> log_;
  Walker& walker_ = time_.scene.CreateObject("walker").AddComponent<Walker>(log_);
};

TEST_F(Routines, RunAtOnceUpToTheirFirstWait) {
  StartRoutine(walker_, walker_.WaitGame(1.f));
  EXPECT_EQ(log_, (std::vector<std::string>{"begin@0"}));
}

struct ScaledWaitCase {
  const char* name;
  bool real;
  int framesUntilDone;
};
void PrintTo(const ScaledWaitCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "real", c.real, "framesUntilDone", c.framesUntilDone);
}

class ScaledWaits : public Routines, public testing::WithParamInterface<ScaledWaitCase> {};

// The skills tutorial slows the game to 0.05: a game wait of 1 s then takes 20 s of frames, a real one 1 s.
TEST_P(ScaledWaits, GameWaitsStretchWithTheTimeScaleRealOnesDoNot) {
  const ScaledWaitCase c = GetParam();
  time_.scene.GetClock().SetTimeScale(0.05f);
  StartRoutine(walker_, c.real ? walker_.WaitReal(1.f) : walker_.WaitGame(1.f));
  time_.RunFrames(c.framesUntilDone - 1);
  EXPECT_EQ(log_.size(), 1u);
  time_.RunFrames(1);
  EXPECT_EQ(log_.back(), "end@" + std::to_string(c.framesUntilDone));
}

// Frames are 1/60 s long, so the 20 s game wait is 1200 frames and the 1 s real one 60.
INSTANTIATE_TEST_SUITE_P(TimeScale, ScaledWaits,
                         testing::Values(ScaledWaitCase{"Game", false, 1200},
                                         ScaledWaitCase{"Real", true, 60}),
                         test::ByName{});

TEST_F(Routines, AGameWaitNeverEndsWhileTheTimeScaleIsZero) {
  time_.scene.GetClock().SetTimeScale(0.f);
  const RoutineHandle handle = StartRoutine(walker_, walker_.WaitGame(0.1f));
  time_.RunFrames(300);
  EXPECT_TRUE(handle.IsRunning());
  time_.scene.GetClock().SetTimeScale(1.f);
  // The 300 frames at scale 0 add nothing to the wait: all of its 0.1 s is still due and takes 6
  // frames at scale 1.
  time_.RunFrames(6);
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(Routines, AZeroWaitStillWaitsForTheNextFrame) {
  StartRoutine(walker_, walker_.WaitGame(0.f));
  time_.RunFrames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"begin@0", "end@1"}));
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
  StartRoutine(walker_, walker_.Frames(3));
  time_.RunFrames(5);
  EXPECT_EQ(log_, (std::vector<std::string>{"frame@1", "frame@2", "frame@3"}));
}

TEST_F(Routines, WaitUntilResumesInTheFrameTheConditionHolds) {
  walker_.flag = true;  // already true: still waits for the next frame
  const RoutineHandle handle = StartRoutine(walker_, walker_.UntilFlag());
  EXPECT_TRUE(handle.IsRunning());
  time_.RunFrames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"flag@1"}));
}

TEST_F(Routines, WaitForResumesOnceTheOperationIsDone) {
  StartRoutine(walker_, walker_.ForOperation());
  time_.RunFrames(10);
  EXPECT_TRUE(log_.empty());
  walker_.operation->done = true;
  time_.RunFrames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"operation@11"}));
}

TEST_F(Routines, WaitForAnotherRoutineResumesInThePassItEnds) {
  const RoutineHandle frames = StartRoutine(walker_, walker_.Frames(2));
  StartRoutine(walker_, walker_.ForOther(frames));
  time_.RunFrames(4);
  EXPECT_EQ(log_, (std::vector<std::string>{"frame@1", "frame@2", "other-done@2"}));
}

TEST_F(Routines, EndOfFrameWaitsResumeAfterRenderingEachFrame) {
  time_.scene.AddFrameHook(FramePhase::Render, [this] { walker_.Write("render"); });
  StartRoutine(walker_, walker_.AtEndOfFrame());
  time_.RunFrames(3);
  // The second wait is made at the end of frame 1 and does not end there but in frame 2; by frame
  // 3 the routine has returned, so only the render hook writes.
  EXPECT_EQ(log_, (std::vector<std::string>{"render@1", "end-of-frame@1", "render@2", "end-of-frame@2",
                                            "render@3"}));
}

struct OwnerCase {
  const char* name;
  void (*end)(Walker& walker);
  void (*restore)(Walker& walker);  // nullptr: the component is gone for good
};
void PrintTo(const OwnerCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name);
}

class RoutineOwner : public Routines, public testing::WithParamInterface<OwnerCase> {};

TEST_P(RoutineOwner, ARoutineStopsWithItsComponentForGood) {
  const OwnerCase c = GetParam();
  const RoutineHandle handle = StartRoutine(walker_, walker_.Frames(10));
  time_.RunFrames(2);
  c.end(walker_);
  // Only 2 + 3 + 2 = 7 of the routine's 10 frames pass in this test, so a routine that was merely
  // paused, or not stopped at all, would write more lines.
  time_.RunFrames(3);
  EXPECT_TRUE(handle.IsDone());
  // In the row without a restore, walker_ refers to a destroyed component and must not be touched;
  // log_ belongs to the fixture and can still be read.
  if (c.restore) c.restore(walker_);
  time_.RunFrames(2);
  EXPECT_EQ(log_, (std::vector<std::string>{"frame@1", "frame@2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RoutineOwner,
    testing::Values(OwnerCase{"Disabled", [](Walker& w) { w.SetEnabled(false); },
                              [](Walker& w) {
                                w.SetEnabled(true);
                              }},
                    OwnerCase{"ObjectDeactivated", [](Walker& w) { w.GetObject().SetActive(false); },
                              [](Walker& w) {
                                w.GetObject().SetActive(true);
                              }},
                    OwnerCase{"Destroyed", [](Walker& w) { w.GetScene().Destroy(w.GetObject()); }, nullptr}),
    test::ByName{});

TEST_F(Routines, DoNotStartOnADisabledComponent) {
  walker_.SetEnabled(false);
  // Calling WaitGame creates the routine without running its body; StartRoutine then declines to
  // run it, so not even "begin" is written and the handle is done at once.
  const RoutineHandle handle = StartRoutine(walker_, walker_.WaitGame(1.f));
  EXPECT_TRUE(handle.IsDone());
  EXPECT_TRUE(log_.empty());
}

TEST_F(Routines, StopEndsOneRoutineAndStopAllEndsTheOwnersRoutines) {
  const RoutineHandle first = StartRoutine(walker_, walker_.Frames(10));
  const RoutineHandle second = StartRoutine(walker_, walker_.Frames(10));
  first.Stop();
  EXPECT_TRUE(first.IsDone());
  EXPECT_TRUE(second.IsRunning());
  StopAllRoutines(walker_);
  EXPECT_TRUE(second.IsDone());
  time_.RunFrames(2);
  EXPECT_TRUE(log_.empty());
}

// Stop does not cut off code that is running, so the write after it still happens; the routine
// ends when it reaches the next co_await, and "never" is not written.
TEST_F(Routines, ARoutineStoppingItselfEndsAtItsNextWait) {
  RoutineHandle self;
  self = StartRoutine(walker_, walker_.StopsItself(&self));
  time_.RunFrames(3);
  EXPECT_EQ(log_, (std::vector<std::string>{"after-stop@1"}));
  EXPECT_TRUE(self.IsDone());
}

TEST_F(Routines, AnExceptionEndsItsRoutineAndReachesTheFrameAfterTheOthersRan) {
  // Started first, so the other routine's "frame@1" shows that the pass goes on after the throw
  // and the exception leaves RunFrame afterwards.
  const RoutineHandle failing = StartRoutine(walker_, walker_.Failing());
  StartRoutine(walker_, walker_.Frames(1));
  EXPECT_THROW(time_.scene.RunFrame(), std::runtime_error);
  EXPECT_TRUE(failing.IsDone());
  EXPECT_EQ(log_, (std::vector<std::string>{"frame@1"}));
}

}  // namespace
}  // namespace fl

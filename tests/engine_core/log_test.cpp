/*
 * Checks which log calls reach the installed sink, how the debug switch filters them, and what the
 * default sink writes to stderr. Sink and switch are global to the process, so whatever a test
 * changes it must put back. LogTest does so in SetUp and TearDown and collects events as pairs of
 * level and text; the sink tests manage the exchange by hand because the exchange itself is under
 * test.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fl::log {
namespace {

class LogTest : public testing::Test {
 protected:
  // The text arrives as a string_view and is copied, since it may not outlive the call.
  void SetUp() override {
    previous_ = SetSink(
        [this](Level level, std::string_view text) { events_.emplace_back(level, std::string(text)); });
    debugWasEnabled_ = DebugEnabled();
  }
  void TearDown() override {
    // The installed sink captures this, so it must be gone before the fixture is destroyed.
    SetSink(std::move(previous_));
    SetDebugEnabled(debugWasEnabled_);
  }

  std::vector<std::pair<Level, std::string>> events_;

 private:
  Sink previous_;
  bool debugWasEnabled_ = false;
};

TEST_F(LogTest, EachCallReachesTheSinkWithItsLevel) {
  Line("plain");
  Warning("careful");
  Error("broken");
  // The sink receives the bare what() text; the level travels separately, and labels such as
  // "Exception: " come from the default sink.
  Exception(std::runtime_error("thrown"));
  EXPECT_EQ(events_, (std::vector<std::pair<Level, std::string>>{
                         {Level::Line, "plain"},
                         {Level::Warning, "careful"},
                         {Level::Error, "broken"},
                         {Level::Exception, "thrown"},
                     }));
}

// A message sent while the switch is off is dropped, not kept for later.
TEST_F(LogTest, DebugIsGatedByTheRunTimeSwitch) {
  SetDebugEnabled(false);
  EXPECT_FALSE(DebugEnabled());
  Debug("hidden");
  SetDebugEnabled(true);
  EXPECT_TRUE(DebugEnabled());
  Debug("shown");
  EXPECT_EQ(events_, (std::vector<std::pair<Level, std::string>>{{Level::Debug, "shown"}}));
}

// A release build (debug off) still shows warnings and errors, but no debug lines or caught exceptions.
TEST_F(LogTest, ReleaseBuildsKeepWarningsAndErrorsButNotExceptions) {
  SetDebugEnabled(false);
  Line("plain");
  Warning("careful");
  Error("broken");
  Exception(std::runtime_error("thrown"));
  Debug("detail");
  EXPECT_EQ(events_, (std::vector<std::pair<Level, std::string>>{
                         {Level::Line, "plain"},
                         {Level::Warning, "careful"},
                         {Level::Error, "broken"},
                     }));
}

// Reads the switch as it stands, so it depends on other tests in the process having restored it.
TEST(LogDefaultsTest, DebugIsOnByDefaultOnlyWithoutNdebug) {
#ifdef NDEBUG
  EXPECT_FALSE(DebugEnabled());
#else
  EXPECT_TRUE(DebugEnabled());
#endif
}

TEST(LogSinkTest, SetSinkReturnsThePreviousOne) {
  std::vector<std::string> first;
  Sink original = SetSink([&](Level, std::string_view text) { first.emplace_back(text); });
  Line("one");
  // Puts the original sink back and takes out the lambda, which refers to a local and must not
  // stay installed after this test.
  Sink mine = SetSink(std::move(original));
  // Stops the test here if the sink is empty, because the next line calls it.
  ASSERT_TRUE(mine);
  mine(Level::Line, "direct");
  EXPECT_EQ(first, (std::vector<std::string>{"one", "direct"}));
}

TEST(LogSinkTest, AnEmptySinkRestoresTheStderrDefault) {
  std::vector<std::string> swallowed;
  Sink original = SetSink([&](Level, std::string_view text) { swallowed.emplace_back(text); });
  // Replaces the recording lambda, so the empty swallowed list at the end proves that it is no
  // longer called.
  SetSink(Sink());
  const bool debugWasEnabled = DebugEnabled();
  SetDebugEnabled(true);
  testing::internal::CaptureStderr();
  Line("plain text");
  Warning("low fuel");
  Error("no engine");
  Exception(std::logic_error("bad state"));
  Debug("frame 3");
  const std::string written = testing::internal::GetCapturedStderr();
  // Both globals are restored before the checks, so a failure cannot affect later tests.
  SetDebugEnabled(debugWasEnabled);
  SetSink(std::move(original));
  EXPECT_TRUE(swallowed.empty());
  EXPECT_EQ(written,
            "plain text\nWarning: low fuel\nError: no engine\nException: bad state\nDebug: frame 3\n");
}

}  // namespace
}  // namespace fl::log

/*
 * Checks the conversion between system clock instants and file times, and the clocks that supply
 * those instants. File times here are counts of 100 ns ticks, and the Unix epoch lies at
 * 116'444'736'000'000'000 of them. The conversions are tested in both directions against fixed
 * instants, then for rounding and for values out of range. The last tests cover the fake clock
 * alone and as the clock bound in a scene's systems.
 */
#include "engine/time/wall_clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "tests/support/param_cases.hpp"
#include "time_test_scene.hpp"

namespace fl {
namespace {

using std::chrono::system_clock;

// The same instant in both units. One second is 10'000'000 ticks, so the row before 1970 lies
// 86'400 * 10'000'000 = 864'000'000'000 ticks below the epoch's value.
struct FileTimeCase {
  const char* name;
  std::int64_t unixSeconds;
  std::int64_t fileTime;
};
void PrintTo(const FileTimeCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "unixSeconds", c.unixSeconds, "fileTime", c.fileTime);
}

class FileTimeConversion : public testing::TestWithParam<FileTimeCase> {};

TEST_P(FileTimeConversion, MatchesKnownInstantsBothWays) {
  const FileTimeCase c = GetParam();
  const system_clock::time_point instant{std::chrono::seconds(c.unixSeconds)};
  EXPECT_EQ(ToFileTime(instant), c.fileTime);
  EXPECT_EQ(FromFileTime(c.fileTime), instant);
}

INSTANTIATE_TEST_SUITE_P(Instants, FileTimeConversion,
                         testing::Values(FileTimeCase{"UnixEpoch", 0, 116'444'736'000'000'000},
                                         FileTimeCase{"Y2K", 946'684'800, 125'911'584'000'000'000},
                                         FileTimeCase{"Before1970", -86'400, 116'443'872'000'000'000}),
                         test::ByName{});

// The instant is 1 s plus 1'234'567 microseconds, and at ten ticks to the microsecond the second
// part adds 12'345'670. A further 99 ns is less than one tick and must be dropped, not rounded up.
TEST(FileTime, KeepsSubSecondTicksAndTruncatesBelowATick) {
  const system_clock::time_point instant =
      system_clock::time_point{std::chrono::seconds(1)} + std::chrono::microseconds(1234567);
  EXPECT_EQ(ToFileTime(instant), 116'444'736'000'000'000 + 10'000'000 + 12'345'670);
  // The cast is needed because the system clock's own step may be coarser than a nanosecond. In
  // that case the 99 ns shrink here already and the check still holds.
  const auto withNanos =
      instant + std::chrono::duration_cast<system_clock::duration>(std::chrono::nanoseconds(99));
  EXPECT_EQ(ToFileTime(withNanos), ToFileTime(instant));
}

// Covers the first value below zero and both ends of the integer range. The ticks are streamed
// into the message because the loop would otherwise not tell which one failed.
TEST(FileTime, RejectsValuesTheSystemClockCannotHold) {
  for (const std::int64_t ticks : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()}) {
    EXPECT_THROW(FromFileTime(ticks), std::out_of_range) << ticks;
  }
}

// Converting drops whatever is below a tick, so the way back may land slightly before the original
// but not after it. The loss stays under 100 ns, well inside the one microsecond allowed.
TEST(FileTime, RoundTripsTheSystemClockNowToTheTick) {
  const system_clock::time_point now = SystemWallClock().NowUtc();
  const system_clock::time_point back = FromFileTime(ToFileTime(now));
  EXPECT_LE(back, now);
  EXPECT_LT(now - back, std::chrono::microseconds(1));
}

// Advance adds to the current time, 600 + 90 = 690 minutes, while Set replaces it.
TEST(FakeWallClockTest, MovesOnlyWhenSetOrAdvanced) {
  FakeWallClock clock(system_clock::time_point{std::chrono::hours(10)});
  EXPECT_EQ(clock.NowUtc(), system_clock::time_point{std::chrono::hours(10)});
  clock.Advance(std::chrono::minutes(90));
  EXPECT_EQ(clock.NowUtc(), system_clock::time_point{std::chrono::minutes(690)});
  clock.Set(system_clock::time_point{});
  EXPECT_EQ(ToFileTime(clock.NowUtc()), 116'444'736'000'000'000);
}

TEST(WallClockBinding, AttachBindsTheGivenClockInTheSceneSystems) {
  test::TimeTestScene time;
  // The cast to a reference throws if a different kind of clock was bound, which ends the test
  // before the fake is used.
  auto& fake = dynamic_cast<FakeWallClock&>(time.scene.Systems().Resolve<WallClock>());
  fake.Set(system_clock::time_point{std::chrono::hours(1)});
  EXPECT_EQ(time.systems.Wall().NowUtc(), system_clock::time_point{std::chrono::hours(1)});
  // The frame clock does not move the wall clock.
  time.RunFrames(600);
  EXPECT_EQ(time.systems.Wall().NowUtc(), system_clock::time_point{std::chrono::hours(1)});
}

}  // namespace
}  // namespace fl

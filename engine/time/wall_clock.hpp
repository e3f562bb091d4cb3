#pragma once

#include <chrono>
#include <cstdint>

namespace fl {

// 100-nanosecond ticks since 1601-01-01 00:00 UTC, the form the save data keeps instants in.
using FileTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The calendar time of day in UTC. Unlike the frame clock it runs on while the game is paused or in the
// background, so it measures offline periods. Code reads it through this interface so tests can set it.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::chrono::system_clock::time_point NowUtc() const = 0;
};

// The operating system's clock.
class SystemWallClock : public WallClock {
 public:
  std::chrono::system_clock::time_point NowUtc() const override { return std::chrono::system_clock::now(); }
};

// A clock that only moves when told to.
class FakeWallClock : public WallClock {
 public:
  explicit FakeWallClock(std::chrono::system_clock::time_point now = {}) : now_(now) {}

  std::chrono::system_clock::time_point NowUtc() const override { return now_; }
  void Set(std::chrono::system_clock::time_point now) { now_ = now; }
  void Advance(std::chrono::system_clock::duration by) { now_ += by; }

 private:
  std::chrono::system_clock::time_point now_;
};

// The instant as file-time ticks; sub-tick precision is truncated toward the past.
std::int64_t ToFileTime(std::chrono::system_clock::time_point instant);
// The instant of a file time. Throws std::out_of_range for a negative value or one beyond what the system
// clock can represent, as stored values come from outside and may be damaged.
std::chrono::system_clock::time_point FromFileTime(std::int64_t ticks);

}  // namespace fl

// A process killed in the middle of writing must lose no write that had returned (or, for writes a lock held
// back, that the store reported written), and leave every key with either its old or its new value.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/storage/number_text.hpp"
#include "engine/storage/sqlite_preference_store.hpp"
#include "tests/engine_storage/store_locker.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

constexpr int kKeys = 8;
// Each run kills the writer after a different number of reports (drawn from a fixed seed, so a failure
// repeats), which lands the kill at many different points of a write.
constexpr int kMaxReportsBeforeKill = 400;
constexpr int kRuns = 60;
// Every this many rounds another connection holds the lock while the writer writes a round, so the round is
// kept in memory and lands in one retry.
constexpr int kDeferredRoundEvery = 5;

// What the writer sends after each Set has returned, or after a retry wrote the round's deferred Sets.
struct Report {
  std::int32_t slot;  // 0..kKeys-1: an int key, kKeys..2*kKeys-1: a text key
  std::int32_t round;
};

std::string IntKey(int slot) {
  return "int" + std::to_string(slot);
}
std::string TextKey(int slot) {
  return "text" + std::to_string(slot - kKeys);
}

// Long enough to span several database pages, so a torn write would show.
std::string TextFor(std::int32_t round) {
  std::string text;
  while (text.size() < 6000) text += std::to_string(round) + ":";
  return text;
}

void Send(int reportFd, const Report& report) {
  if (write(reportFd, &report, sizeof report) != sizeof report) _exit(2);
}

void WriteSlot(PreferenceStore& store, int slot, std::int32_t round) {
  if (slot < kKeys) {
    store.SetInt(IntKey(slot), round);
  } else {
    store.SetString(TextKey(slot), TextFor(round));
  }
}

[[noreturn]] void RunWriter(const std::filesystem::path& dir, int reportFd, std::int32_t firstRound) {
  // The warnings about the held-back rounds are expected; they would only clutter the test's output.
  log::SetSink([](log::Level, std::string_view) {});
  try {
    SqlitePreferenceStore store(dir);
    for (std::int32_t round = firstRound;; ++round) {
      if (round % kDeferredRoundEvery != 0) {
        for (int slot = 0; slot < 2 * kKeys; ++slot) {
          WriteSlot(store, slot, round);
          Send(reportFd, {slot, round});
        }
        continue;
      }
      test::StoreLocker locker(store.FilePath());
      for (int slot = 0; slot < 2 * kKeys; ++slot) WriteSlot(store, slot, round);
      if (store.RetryDeferredWrites()) _exit(4);  // the lock must hold them back
      locker.Release();
      if (!store.RetryDeferredWrites()) _exit(5);
      for (int slot = 0; slot < 2 * kKeys; ++slot) Send(reportFd, {slot, round});
    }
  } catch (...) {
    _exit(3);
  }
}

// Forks a writer, kills it after `reportsBeforeKill` reports and returns the last committed round per slot.
std::vector<std::int32_t> WriteUntilKilled(const std::filesystem::path& dir, std::int32_t firstRound,
                                           int reportsBeforeKill) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    RunWriter(dir, fds[1], firstRound);
  }
  close(fds[1]);

  std::vector<std::int32_t> committed(2 * kKeys, 0);
  int reports = 0;
  bool killed = false;
  Report report{};
  while (read(fds[0], &report, sizeof report) == sizeof report) {
    committed.at(static_cast<std::size_t>(report.slot)) = report.round;
    if (++reports == reportsBeforeKill) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(killed);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended with status " << status;
  return committed;
}

// The round a slot holds: 0 when never written, -1 when its text is no round's whole text.
std::int32_t StoredRound(PreferenceStore& store, int slot) {
  if (slot < kKeys) return store.GetInt(IntKey(slot), 0);
  const std::string text = store.GetString(TextKey(slot));
  if (text.empty()) return 0;
  const std::optional<std::int32_t> round = ParseInt32(text.substr(0, text.find(':')));
  return round && text == TextFor(*round) ? *round : -1;
}

TEST(SqlitePreferenceStoreKill, EveryReturnedWriteSurvivesAndNoneIsTorn) {
  test::TempDir dir;
  std::vector<std::int32_t> held(2 * kKeys, 0);
  std::mt19937 moments(20261223);
  std::uniform_int_distribution<int> reportsBeforeKill(1, kMaxReportsBeforeKill);
  for (int run = 0; run < kRuns; ++run) {
    const std::int32_t firstRound = 1 + run * 1000000;
    const std::vector<std::int32_t> reported =
        WriteUntilKilled(dir.Path(), firstRound, reportsBeforeKill(moments));

    SqlitePreferenceStore store(dir.Path());
    for (int slot = 0; slot < 2 * kKeys; ++slot) {
      const auto index = static_cast<std::size_t>(slot);
      const std::int32_t last = reported[index];
      // The kill may come between a commit and its report, so the next round may be there too.
      const std::int32_t older = last == 0 ? held[index] : last;
      const std::int32_t newer = last == 0 ? firstRound : last + 1;
      const std::int32_t stored = StoredRound(store, slot);
      EXPECT_TRUE(stored == older || stored == newer)
          << "slot " << slot << " holds round " << stored << ", expected " << older << " or " << newer
          << " (run " << run << ")";
      held[index] = stored;
    }
  }
}

}  // namespace
}  // namespace fl

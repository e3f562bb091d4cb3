/*
 * Converts between system clock instants and file-time tick counts by shifting the epoch, and
 * rejects counts the clock cannot hold.
 */
#include "engine/time/wall_clock.hpp"

#include <stdexcept>
#include <string>

namespace fl {
namespace {

using std::chrono::system_clock;

// Ticks from 1601-01-01 to 1970-01-01, the system clock's epoch.
constexpr std::int64_t kUnixEpochInFileTime = 116'444'736'000'000'000;

FileTimeTicks SinceUnixEpoch(system_clock::time_point instant) {
  // Floors instead of truncating toward zero: 1 ns before 1970 becomes tick -1, not 0.
  return std::chrono::floor<FileTimeTicks>(instant.time_since_epoch());
}

}  // namespace

std::int64_t ToFileTime(system_clock::time_point instant) {
  return SinceUnixEpoch(instant).count() + kUnixEpochInFileTime;
}

system_clock::time_point FromFileTime(std::int64_t ticks) {
  const FileTimeTicks earliest = SinceUnixEpoch(system_clock::time_point::min()) + FileTimeTicks(1);
  const FileTimeTicks latest = SinceUnixEpoch(system_clock::time_point::max()) - FileTimeTicks(1);
  // The negative test comes first so that the subtraction cannot overflow. Flooring the clock's
  // minimum can land just before it, hence the extra tick in `earliest`.
  if (ticks < 0 || ticks - kUnixEpochInFileTime < earliest.count() ||
      ticks - kUnixEpochInFileTime > latest.count()) {
    throw std::out_of_range("file time out of the representable range: " + std::to_string(ticks));
  }
  const FileTimeTicks sinceUnix(ticks - kUnixEpochInFileTime);
  return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(sinceUnix));
}

}  // namespace fl

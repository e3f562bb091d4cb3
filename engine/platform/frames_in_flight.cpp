#include "engine/platform/frames_in_flight.hpp"

namespace fl::platform {

namespace {

constexpr unsigned int kGlSyncGpuCommandsComplete = 0x9117;
constexpr unsigned int kGlSyncFlushCommandsBit = 0x00000001;
constexpr unsigned int kGlTimeoutExpired = 0x911B;
// Waits in slices so a lost context cannot hang the loop in one call forever.
constexpr std::uint64_t kWaitSliceNanoseconds = 100'000'000;
constexpr int kMaxWaitSlices = 50;

}  // namespace

FramesInFlight::FramesInFlight(const Lookup& lookup, int limit) : limit_(limit < 1 ? 1 : limit) {
  fenceSync_ = reinterpret_cast<FenceSync>(lookup("glFenceSync"));
  clientWaitSync_ = reinterpret_cast<ClientWaitSync>(lookup("glClientWaitSync"));
  deleteSync_ = reinterpret_cast<DeleteSync>(lookup("glDeleteSync"));
  if (!fenceSync_ || !clientWaitSync_ || !deleteSync_) fenceSync_ = nullptr;
}

FramesInFlight::~FramesInFlight() {
  for (Sync fence : fences_) deleteSync_(fence);
}

void FramesInFlight::FrameQueued() {
  if (!fenceSync_) return;
  while (static_cast<int>(fences_.size()) >= limit_) WaitForOldest();
  if (Sync fence = fenceSync_(kGlSyncGpuCommandsComplete, 0)) fences_.push_back(fence);
}

void FramesInFlight::WaitForOldest() {
  Sync oldest = fences_.front();
  fences_.pop_front();
  // The first wait flushes, so the fence is sure to be reached.
  unsigned int flags = kGlSyncFlushCommandsBit;
  for (int slice = 0; slice < kMaxWaitSlices; ++slice) {
    if (clientWaitSync_(oldest, flags, kWaitSliceNanoseconds) != kGlTimeoutExpired) break;
    flags = 0;
  }
  deleteSync_(oldest);
}

}  // namespace fl::platform

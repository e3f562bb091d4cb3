#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace fl::platform {

// Keeps the GL driver from running ahead: a fence follows each presented frame, and before another frame is
// queued beyond the limit the oldest fence is waited for. Without it a software driver queues every frame
// it is given (memory grows without bound, then the backlog stalls the game) and frame rates read high.
class FramesInFlight {
 public:
  using Lookup = std::function<void*(const char*)>;
  static constexpr int kDefaultLimit = 2;

  // Looks up the fence functions of the current context; without them (a context older than GL 3.2 / ES 3.0)
  // frames are not limited.
  explicit FramesInFlight(const Lookup& lookup, int limit = kDefaultLimit);
  FramesInFlight(const FramesInFlight&) = delete;
  FramesInFlight& operator=(const FramesInFlight&) = delete;
  // Deletes the remaining fences; the context must still be current.
  ~FramesInFlight();

  // Call after each swap: waits while `limit` frames are still unfinished, then fences this one.
  void FrameQueued();
  int InFlight() const { return static_cast<int>(fences_.size()); }

 private:
  using Sync = void*;  // GLsync
  using FenceSync = Sync (*)(unsigned int condition, unsigned int flags);
  using ClientWaitSync = unsigned int (*)(Sync sync, unsigned int flags, std::uint64_t timeout);
  using DeleteSync = void (*)(Sync sync);

  void WaitForOldest();

  FenceSync fenceSync_ = nullptr;
  ClientWaitSync clientWaitSync_ = nullptr;
  DeleteSync deleteSync_ = nullptr;
  int limit_;
  std::deque<Sync> fences_;
};

}  // namespace fl::platform

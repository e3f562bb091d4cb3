#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/time/routine.hpp"

namespace fl {

class Component;
class RoutineRunner;

// Refers to a started routine; it stays valid (and reports done) after the routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool IsRunning() const;
  // Done: finished, stopped, never started, or its owner went away. Lets routines wait for each other.
  bool IsDone() const { return !IsRunning(); }
  // Ends the routine where it is waiting; its body does not continue. From inside itself it ends at its next
  // wait.
  void Stop() const;

 private:
  friend class RoutineRunner;
  RoutineHandle(RoutineRunner* runner, std::uint32_t slot, std::uint32_t generation)
      : runner_(runner), slot_(slot), generation_(generation) {}

  RoutineRunner* runner_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Resumes when the other routine is done.
routine_detail::UntilAwaiter WaitFor(RoutineHandle routine);

// Runs the timed routines of one scene. Each routine belongs to a component and ends for good as soon as that
// component is disabled, its object deactivated or marked for destruction, or the component is destroyed. An
// exception escaping a routine ends it; the pass finishes the other routines and then rethrows the first such
// exception.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Runs the routine at once up to its first wait. On a component that is disabled or on an inactive object
  // the routine does not start (a warning is logged) and the handle reports done.
  RoutineHandle Start(Component& owner, Routine routine);
  void StopAll(const Component& owner);
  std::size_t RunningCount() const { return entries_.size() - free_.size(); }

  // The AfterUpdate pass: resumes every routine whose wait is over, except end-of-frame waits.
  void RunFramePass();
  // The EndOfFrame pass: resumes routines waiting for the end of the frame.
  void RunEndOfFramePass();

 private:
  friend class RoutineHandle;

  struct Entry {
    Routine::CoroutineHandle coroutine;
    Component* owner = nullptr;
    std::weak_ptr<const void> ownerToken;
    std::uint32_t generation = 0;
    bool resuming = false;
    bool stopRequested = false;
  };

  bool Live(std::uint32_t slot, std::uint32_t generation) const;
  void Stop(std::uint32_t slot);
  bool OwnerRunning(const Entry& entry) const;
  bool WaitOver(const RoutineWait& wait, bool endOfFramePass) const;
  void RunPass(bool endOfFramePass);
  // Resumes once; ends the routine if it finished, failed or was stopped meanwhile. Returns its exception.
  std::exception_ptr Resume(std::uint32_t slot, bool endOfFramePass);
  void Free(std::uint32_t slot);

  const Clock& clock_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
};

}  // namespace fl

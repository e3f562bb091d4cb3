#include "engine/time/routine_runner.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fl {
namespace {

// Clock times are sums of frame steps; this absorbs their rounding so a 1 s wait ends after exactly 60
// frames.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

bool RoutineHandle::IsRunning() const {
  return runner_ && runner_->Live(slot_, generation_);
}

void RoutineHandle::Stop() const {
  if (IsRunning()) runner_->Stop(slot_);
}

routine_detail::UntilAwaiter WaitFor(RoutineHandle routine) {
  return WaitUntil([routine] { return routine.IsDone(); });
}

RoutineRunner::~RoutineRunner() {
  for (Entry& entry : entries_) {
    if (entry.coroutine) entry.coroutine.destroy();
  }
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
  const bool canRun =
      owner.IsActiveAndEnabled() ||
      (owner.Enabled() && owner.GetObject().ActiveInHierarchy() && !owner.GetObject().DestroyPending());
  Routine::CoroutineHandle coroutine = routine.Release();
  if (!coroutine) return {};
  if (!canRun) {
    coroutine.destroy();
    log::Warning("A routine cannot start on a disabled component or an inactive object.");
    return {};
  }
  coroutine.promise().clock = &clock_;
  std::uint32_t slot;
  if (free_.empty()) {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  Entry& entry = entries_[slot];
  entry.coroutine = coroutine;
  entry.owner = &owner;
  entry.ownerToken = owner.LifetimeToken();
  entry.stopRequested = false;
  const RoutineHandle handle(this, slot, entry.generation);
  if (std::exception_ptr error = Resume(slot, false)) std::rethrow_exception(error);
  return handle;
}

void RoutineRunner::StopAll(const Component& owner) {
  for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
    if (entries_[slot].coroutine && entries_[slot].owner == &owner) Stop(slot);
  }
}

bool RoutineRunner::Live(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= entries_.size()) return false;
  const Entry& entry = entries_[slot];
  return entry.coroutine && entry.generation == generation && !entry.stopRequested;
}

void RoutineRunner::Stop(std::uint32_t slot) {
  Entry& entry = entries_[slot];
  if (entry.resuming) {
    // A frame cannot be destroyed while it runs; Resume ends it once it suspends.
    entry.stopRequested = true;
    return;
  }
  Free(slot);
}

void RoutineRunner::Free(std::uint32_t slot) {
  Entry& entry = entries_[slot];
  Routine::CoroutineHandle coroutine = entry.coroutine;
  entry.coroutine = {};
  entry.owner = nullptr;
  entry.ownerToken.reset();
  entry.stopRequested = false;
  ++entry.generation;
  free_.push_back(slot);
  // Last, as the frame's locals may run code in their destructors.
  coroutine.destroy();
}

bool RoutineRunner::OwnerRunning(const Entry& entry) const {
  // A destroyed object's components still count as enabled until the end of the frame; its routines end at
  // once.
  return !entry.ownerToken.expired() && entry.owner->IsActiveAndEnabled() &&
         !entry.owner->GetObject().DestroyPending();
}

bool RoutineRunner::WaitOver(const RoutineWait& wait, bool endOfFramePass) const {
  if (wait.kind == RoutineWait::Kind::EndOfFrame) return endOfFramePass && clock_.FrameCount() >= wait.frame;
  if (endOfFramePass || clock_.FrameCount() <= wait.frame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Seconds: {
      const double now = wait.clock == TimeKind::Real ? clock_.RealTime() : clock_.Time();
      return now + kTimeTolerance >= wait.dueTime;
    }
    case RoutineWait::Kind::Until:
      return wait.until();
    case RoutineWait::Kind::EndOfFrame:
      break;
  }
  return false;
}

void RoutineRunner::RunFramePass() {
  RunPass(false);
}

void RoutineRunner::RunEndOfFramePass() {
  RunPass(true);
}

void RoutineRunner::RunPass(bool endOfFramePass) {
  std::exception_ptr firstError;
  // Index loop: routines may start others, which can grow the list.
  for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
    if (!entries_[slot].coroutine || entries_[slot].resuming) continue;
    if (!OwnerRunning(entries_[slot])) {
      Free(slot);
      continue;
    }
    // Marked as running while its condition is checked: the condition may stop it, and its frame must outlive
    // the check.
    entries_[slot].resuming = true;
    bool over = false;
    bool failed = false;
    try {
      over = WaitOver(entries_[slot].coroutine.promise().wait, endOfFramePass);
    } catch (...) {
      // A failing wait condition ends its routine like an exception in the body.
      if (!firstError) firstError = std::current_exception();
      failed = true;
    }
    entries_[slot].resuming = false;
    if (failed || entries_[slot].stopRequested) {
      Free(slot);
      continue;
    }
    if (!over) continue;
    std::exception_ptr error = Resume(slot, endOfFramePass);
    if (error && !firstError) firstError = error;
  }
  if (firstError) std::rethrow_exception(firstError);
}

std::exception_ptr RoutineRunner::Resume(std::uint32_t slot, bool endOfFramePass) {
  Routine::CoroutineHandle coroutine = entries_[slot].coroutine;
  entries_[slot].resuming = true;
  coroutine.resume();
  Entry& entry = entries_[slot];  // the list may have grown meanwhile
  entry.resuming = false;
  std::exception_ptr error = coroutine.promise().error;
  if (coroutine.done() || entry.stopRequested) {
    Free(slot);
    return error;
  }
  RoutineWait& wait = coroutine.promise().wait;
  // An end-of-frame wait begun in the end-of-frame pass waits for the next frame's end.
  if (wait.kind == RoutineWait::Kind::EndOfFrame && endOfFramePass) wait.frame = clock_.FrameCount() + 1;
  return nullptr;
}

}  // namespace fl

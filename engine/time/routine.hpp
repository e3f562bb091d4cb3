#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/clock.hpp"
#include "engine/time/time_kind.hpp"

namespace fl {

// What a suspended routine waits for. Every wait but the end-of-frame one ends at the earliest in the next
// frame's routine pass, so a routine never runs twice in one pass.
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, Until, EndOfFrame };

  Kind kind = Kind::None;
  TimeKind clock = TimeKind::Game;
  double dueTime = 0.0;
  std::int64_t frame =
      0;  // the frame in which the wait began (end of frame: the frame whose end it waits for)
  std::function<bool()> until;
};

// A timed routine: a coroutine that suspends on the waits below and is run by the RoutineRunner of its
// owner's scene (see StartRoutine). Write routines as member functions or as free functions taking their
// arguments by value; a lambda's captures die with the lambda object, before the routine ends.
//
//   fl::Routine Spinner::ChangeBackgrounds() {
//     while (true) {
//       co_await fl::WaitSeconds(1.f);
//       NextBackground();
//     }
//   }
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    const Clock* clock = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Nothing runs before the runner adopts the routine; it then runs at once up to the first wait.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (coroutine_) coroutine_.destroy();
      coroutine_ = std::exchange(other.coroutine_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (coroutine_) coroutine_.destroy();
  }

  // Hands the coroutine over to the runner.
  CoroutineHandle Release() { return std::exchange(coroutine_, {}); }

 private:
  explicit Routine(CoroutineHandle coroutine) : coroutine_(coroutine) {}
  CoroutineHandle coroutine_;
};

namespace routine_detail {

// The common part of every wait: it always suspends and records what it waits for in the promise.
template <class Derived>
struct Awaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle coroutine) {
    Routine::promise_type& promise = coroutine.promise();
    promise.wait = RoutineWait{};
    promise.wait.frame = promise.clock->FrameCount();
    static_cast<Derived*>(this)->Describe(promise.wait, *promise.clock);
  }
  void await_resume() const noexcept {}
};

struct NextFrameAwaiter : Awaiter<NextFrameAwaiter> {
  void Describe(RoutineWait& wait, const Clock&) const { wait.kind = RoutineWait::Kind::NextFrame; }
};

struct SecondsAwaiter : Awaiter<SecondsAwaiter> {
  float seconds;
  TimeKind clock;
  void Describe(RoutineWait& wait, const Clock& frameClock) const {
    wait.kind = RoutineWait::Kind::Seconds;
    wait.clock = clock;
    wait.dueTime = (clock == TimeKind::Real ? frameClock.RealTime() : frameClock.Time()) + seconds;
  }
};

struct UntilAwaiter : Awaiter<UntilAwaiter> {
  std::function<bool()> condition;
  void Describe(RoutineWait& wait, const Clock&) {
    wait.kind = RoutineWait::Kind::Until;
    wait.until = std::move(condition);
  }
};

struct EndOfFrameAwaiter : Awaiter<EndOfFrameAwaiter> {
  void Describe(RoutineWait& wait, const Clock&) const { wait.kind = RoutineWait::Kind::EndOfFrame; }
};

}  // namespace routine_detail

// Resumes in the next frame's routine pass.
inline routine_detail::NextFrameAwaiter NextFrame() {
  return {};
}
// Resumes in the first routine pass at least `seconds` of game time later (stretched by the time scale).
inline routine_detail::SecondsAwaiter WaitSeconds(float seconds) {
  return {{}, seconds, TimeKind::Game};
}
// As WaitSeconds, on real time: the time scale does not stretch it.
inline routine_detail::SecondsAwaiter WaitRealSeconds(float seconds) {
  return {{}, seconds, TimeKind::Real};
}
// Checks the condition once per frame from the next frame on and resumes in the pass where it holds.
inline routine_detail::UntilAwaiter WaitUntil(std::function<bool()> condition) {
  return {{}, std::move(condition)};
}
// Resumes at the end of this frame, after rendering (from the end-of-frame pass itself: at the next frame's
// end).
inline routine_detail::EndOfFrameAwaiter WaitEndOfFrame() {
  return {};
}

// An asynchronous operation: something that reports when it has finished (a scene load, a service request).
template <class T>
concept AsyncOperation = requires(const T& operation) {
  { operation.IsDone() } -> std::convertible_to<bool>;
};

// Resumes once the operation is done; the wait keeps the operation alive.
template <AsyncOperation Operation>
routine_detail::UntilAwaiter WaitFor(std::shared_ptr<Operation> operation) {
  return WaitUntil([operation = std::move(operation)] { return operation->IsDone(); });
}

}  // namespace fl

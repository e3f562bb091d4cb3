/*
 * Stores tweens in reusable slots and moves them forward once per pass. Each slot has a core with
 * timing and values and a callbacks entry at the same index, and handles name a slot together with
 * its generation. RunPass turns clock time into progress, and Drive then reads the start value on
 * first use, applies the eased value, calls back and ends the tween. An ended slot keeps its
 * callbacks until ReleaseEnded runs after the loop, since one of them may still be executing. User
 * callbacks may add, complete or kill tweens, so slots are looked up again after each call.
 */
#include "engine/time/tween_runner.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.hpp"

namespace fl {
namespace {

// Clock times are sums of frame steps; this absorbs their rounding so a 0.3 s tween ends after exactly 18
// frames.
constexpr double kTimeTolerance = 1e-6;

glm::vec4 Pack(const glm::quat& rotation) {
  return {rotation.x, rotation.y, rotation.z, rotation.w};
}
// The glm::quat constructor takes w first, unlike the packed order.
glm::quat Unpack(const glm::vec4& packed) {
  return glm::quat(packed.w, packed.x, packed.y, packed.z);
}

// Where along the shake's turning points (starting from zero) progress e lies.
glm::vec3 ShakeOffset(const std::vector<glm::vec3>& path, float e) {
  if (path.empty()) return glm::vec3(0.f);
  // With 4 points, e = 0.625 gives 2.5: segment 2, halfway from point 1 to point 2. At e = 1 the
  // result is 4, so the segment is capped at 3 and the remaining fraction of 1 lands exactly on
  // the last point.
  const float scaled = std::clamp(e, 0.f, 1.f) * static_cast<float>(path.size());
  const std::size_t segment = std::min(static_cast<std::size_t>(scaled), path.size() - 1);
  const glm::vec3 start = segment == 0 ? glm::vec3(0.f) : path[segment - 1];
  return start + (path[segment] - start) * (scaled - static_cast<float>(segment));
}

}  // namespace

// Ending a tween raises its slot's generation, so an old handle stays inactive even after the slot
// is reused.
bool TweenHandle::IsActive() const {
  return runner_ && runner_->Find(slot_, generation_);
}

// Like the other setters, does nothing once the tween has ended. The curve of an earlier SetEase
// is dropped.
TweenHandle& TweenHandle::SetEase(EaseType type, float overshoot) {
  if (auto* core = runner_ ? runner_->Find(slot_, generation_) : nullptr) {
    core->ease.type = type;
    core->ease.overshoot = overshoot;
    core->ease.curve.reset();
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(const Curve& curve) {
  if (auto* core = runner_ ? runner_->Find(slot_, generation_) : nullptr) {
    core->ease.type = EaseType::Curve;
    // Copied, so the caller's curve need not outlive the tween.
    core->ease.curve = std::make_shared<const Curve>(curve);
  }
  return *this;
}

// The delay counts from the tween's start time, set in Add, and not from this call. On a tween
// already in progress a longer delay moves it back. Negative values become zero.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* core = runner_ ? runner_->Find(slot_, generation_) : nullptr)
    core->delay = std::max(seconds, 0.f);
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(TimeKind timeKind) {
  if (auto* core = runner_ ? runner_->Find(slot_, generation_) : nullptr) {
    if (core->timeKind != timeKind) {
      // The two clocks have unrelated readings, so the elapsed time is carried over: a tween
      // started at game time 4 and switched at game time 5, real time 9, gets start time 8.
      const double elapsed = runner_->Now(core->timeKind) - core->startTime;
      core->startTime = runner_->Now(timeKind) - elapsed;
      core->timeKind = timeKind;
    }
  }
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (auto* core = runner_ ? runner_->Find(slot_, generation_) : nullptr) {
    // Mirrors whether the function is set, because Drive tests only this flag and calling an empty
    // std::function throws.
    core->hasOnUpdate = static_cast<bool>(callback);
    runner_->callbacks_[slot_].onUpdate = std::move(callback);
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (runner_ && runner_->Find(slot_, generation_))
    runner_->callbacks_[slot_].onComplete = std::move(callback);
  return *this;
}

// Without `complete` the target stays at its last applied value and onComplete is not called.
void TweenHandle::Kill(bool complete) {
  if (complete) {
    Complete();
  } else if (runner_ && runner_->Find(slot_, generation_)) {
    runner_->End(slot_);
  }
}

void TweenHandle::Complete() {
  if (runner_ && runner_->Find(slot_, generation_)) runner_->CompleteNow(slot_);
}

// Returns null for an ended or reused slot. Use the pointer at once, as adding a tween may grow
// the list.
TweenRunner::Core* TweenRunner::Find(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= cores_.size()) return nullptr;
  Core& core = cores_[slot];
  return core.state == State::Active && core.generation == generation ? &core : nullptr;
}

double TweenRunner::Now(TimeKind timeKind) const {
  return timeKind == TimeKind::Real ? clock_.RealTime() : clock_.Time();
}

// The clock starts here, not at the first pass, so a tween added outside a pass has already
// advanced by the time it is first driven.
TweenHandle TweenRunner::Add(TweenSettings tween) {
  std::uint32_t slot;
  if (free_.empty()) {
    slot = static_cast<std::uint32_t>(cores_.size());
    cores_.emplace_back();
    callbacks_.emplace_back();
    // Ending and freeing slots during a pass must not allocate.
    ended_.reserve(cores_.size());
    free_.reserve(cores_.size());
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  Core& core = cores_[slot];
  core.target = std::move(tween.target);
  core.transform = tween.transform;
  core.from = tween.from;
  core.to = tween.to;
  core.startTime = Now(tween.timeKind);
  core.delay = 0.f;
  core.duration = tween.duration;
  core.ease = std::move(tween.ease);
  // A reused slot may lie ahead of the running loop; this mark makes RunPass skip it until the
  // next pass.
  core.bornInPass = inPass_ ? pass_ : 0;
  core.kind = tween.kind;
  core.state = State::Active;
  core.timeKind = tween.timeKind;
  // Kept within 0..2 because it indexes a glm::vec3.
  core.axis = static_cast<std::uint8_t>(std::clamp(tween.axis, 0, 2));
  core.started = false;
  core.hasOnUpdate = false;
  Callbacks& callbacks = callbacks_[slot];
  callbacks.get = std::move(tween.get);
  callbacks.set = std::move(tween.set);
  callbacks.onComplete = std::move(tween.onComplete);
  callbacks.shakePath = std::move(tween.shakePath);
  ++activeCount_;
  return TweenHandle(this, slot, core.generation);
}

void TweenRunner::KillAll(const Lifetime& target, bool complete) {
  const std::weak_ptr<const void> token = target.LifetimeToken();
  // Index loop: completing calls back, and callbacks may add tweens.
  for (std::uint32_t slot = 0; slot < cores_.size(); ++slot) {
    const Core& core = cores_[slot];
    if (core.state != State::Active) continue;
    // Neither token ordering before the other means that both share one owner. This comparison
    // also works for expired tokens.
    if (core.target.owner_before(token) || token.owner_before(core.target)) continue;
    if (complete) {
      CompleteNow(slot);
    } else {
      End(slot);
    }
  }
}

// An exception ends only the tween that raised it; the first one is rethrown after the loop and
// the cleanup.
void TweenRunner::RunPass() {
  ++pass_;
  inPass_ = true;
  std::exception_ptr firstError;
  const std::size_t count = cores_.size();  // slots added during the pass are born in it and wait anyway
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    const Core& core = cores_[slot];
    if (core.state != State::Active || core.bornInPass == pass_) continue;
    if (core.target.expired()) {
      End(slot);
      continue;
    }
    // Started at 2 with a delay of 0.5 and a duration of 2, a tween at time 3 has elapsed 0.5 and
    // t = 0.25.
    const double elapsed = Now(core.timeKind) - core.startTime - core.delay;
    if (elapsed + kTimeTolerance < 0.0) continue;  // still in its start delay
    // A duration of zero or less finishes at once, which also keeps it out of the division below.
    const bool finish = core.duration <= 0.f || elapsed + kTimeTolerance >= core.duration;
    const float t = finish ? 1.f : std::clamp(static_cast<float>(elapsed / core.duration), 0.f, 1.f);
    if (std::exception_ptr error = Drive(slot, t, finish); error && !firstError) firstError = error;
  }
  inPass_ = false;
  // Done before rethrowing, so a failed callback does not keep ended slots from being released.
  ReleaseEnded();
  if (firstError) std::rethrow_exception(firstError);
}

// Skips the remaining delay and duration. A tween that has not begun still reads its start value
// first, through Drive, and an expired target ends it without any callback.
void TweenRunner::CompleteNow(std::uint32_t slot) {
  if (cores_[slot].target.expired()) {
    End(slot);
    return;
  }
  if (std::exception_ptr error = Drive(slot, 1.f, true)) std::rethrow_exception(error);
}

// Reads the start value; returns false if the getter ended the tween, in which case nothing more
// may be applied.
bool TweenRunner::Begin(std::uint32_t slot) {
  const std::uint32_t generation = cores_[slot].generation;
  // Set before the getter runs, so a getter that completes its own tween does not begin it a
  // second time.
  cores_[slot].started = true;
  Core& core = cores_[slot];
  Transform* transform = core.transform;
  switch (core.kind) {
    case TweenKind::Delay:
      break;
    case TweenKind::Custom:
      if (callbacks_[slot].get) {
        const glm::vec4 start = callbacks_[slot].get();
        if (cores_[slot].generation != generation) return false;
        // Looked up afresh instead of through `core`, since the getter may have added tweens.
        cores_[slot].from = start;
      }
      break;
    case TweenKind::Position:
      core.from = glm::vec4(transform->Position(), 0.f);
      break;
    case TweenKind::LocalPosition:
    case TweenKind::ShakeLocalPosition:
      core.from = glm::vec4(transform->LocalPosition(), 0.f);
      break;
    case TweenKind::PositionAxis:
      core.from.x = transform->Position()[core.axis];
      break;
    case TweenKind::LocalPositionAxis:
      core.from.x = transform->LocalPosition()[core.axis];
      break;
    case TweenKind::Rotation:
      core.from = Pack(transform->Rotation());
      break;
    case TweenKind::LocalRotation:
      core.from = Pack(transform->LocalRotation());
      break;
    case TweenKind::LocalScale:
      core.from = glm::vec4(transform->LocalScale(), 0.f);
      break;
  }
  return true;
}

void TweenRunner::Apply(std::uint32_t slot, float t) {
  const Core& core = cores_[slot];
  // e is not clamped here, so an ease that leaves 0..1 carries the value past its ends;
  // ShakeOffset does its own clamping.
  const float e = Evaluate(core.ease, t);
  // The end value exactly at the end, free of rounding.
  const glm::vec4 value = e == 1.f ? core.to : core.from + (core.to - core.from) * e;
  Transform* transform = core.transform;
  switch (core.kind) {
    // Nothing is written, but Drive still calls onUpdate and onComplete.
    case TweenKind::Delay:
      break;
    case TweenKind::Custom:
      callbacks_[slot].set(value);
      break;
    case TweenKind::Position:
      transform->SetPosition(glm::vec3(value));
      break;
    case TweenKind::LocalPosition:
      transform->SetLocalPosition(glm::vec3(value));
      break;
    case TweenKind::PositionAxis: {
      // Read anew at each step so that changes made to the other two axes meanwhile are kept.
      glm::vec3 position = transform->Position();
      position[core.axis] = value.x;
      transform->SetPosition(position);
      break;
    }
    case TweenKind::LocalPositionAxis: {
      glm::vec3 position = transform->LocalPosition();
      position[core.axis] = value.x;
      transform->SetLocalPosition(position);
      break;
    }
    case TweenKind::Rotation:
      // Rotations ignore the componentwise `value`: slerp keeps unit length and takes the shorter
      // way round.
      transform->SetRotation(e == 1.f ? Unpack(core.to) : glm::slerp(Unpack(core.from), Unpack(core.to), e));
      break;
    case TweenKind::LocalRotation:
      transform->SetLocalRotation(e == 1.f ? Unpack(core.to)
                                           : glm::slerp(Unpack(core.from), Unpack(core.to), e));
      break;
    case TweenKind::LocalScale:
      transform->SetLocalScale(glm::vec3(value));
      break;
    case TweenKind::ShakeLocalPosition:
      // Offsets are added to the stored start, not to the current position, so they do not pile up
      // and a final zero point returns exactly there.
      transform->SetLocalPosition(glm::vec3(core.from) + ShakeOffset(callbacks_[slot].shakePath, e));
      break;
  }
}

// Performs one step and hands back an exception instead of throwing, which lets RunPass go on with
// the other tweens.
std::exception_ptr TweenRunner::Drive(std::uint32_t slot, float t, bool finish) {
  const std::uint32_t generation = cores_[slot].generation;
  // The setter or onUpdate may kill or complete this very tween. The changed generation reveals
  // that, and the outer step then stops, so onComplete does not run twice.
  const auto ended = [&] {
    return cores_[slot].generation != generation;
  };
  try {
    if (!cores_[slot].started && !Begin(slot)) return nullptr;
    Apply(slot, t);
    if (ended()) return nullptr;
    if (cores_[slot].hasOnUpdate) {
      callbacks_[slot].onUpdate();
      if (ended()) return nullptr;
    }
    if (finish) {
      // Ended before onComplete is called, so the handle already reports inactive there and
      // completing it again has no effect. The callback itself survives because End does not clear
      // it.
      End(slot);
      if (callbacks_[slot].onComplete) callbacks_[slot].onComplete();
    }
  } catch (...) {
    // If onComplete threw, the tween has already ended, and a second End would count it down twice
    // and queue its slot twice.
    if (!ended()) End(slot);
    return std::current_exception();
  }
  return nullptr;
}

// Only for an active slot. The slot is queued, not freed, so it cannot be reused until
// ReleaseEnded has run; a tween ended outside a pass waits for the next one.
void TweenRunner::End(std::uint32_t slot) {
  Core& core = cores_[slot];
  core.state = State::Ended;
  ++core.generation;
  --activeCount_;
  ended_.push_back(slot);
}

void TweenRunner::ReleaseEnded() {
  // Index loop: destroying a callback may run code that kills further tweens.
  for (std::size_t i = 0; i < ended_.size(); ++i) {
    const std::uint32_t slot = ended_[i];
    Core& core = cores_[slot];
    core.target.reset();
    core.transform = nullptr;
    core.ease.curve.reset();
    core.state = State::Free;
    free_.push_back(slot);
    // Clearing the functions now releases what they captured rather than holding it until the slot
    // is reused.
    Callbacks& callbacks = callbacks_[slot];
    callbacks.get = nullptr;
    callbacks.set = nullptr;
    callbacks.onUpdate = nullptr;
    callbacks.onComplete = nullptr;
    callbacks.shakePath.clear();
  }
  ended_.clear();
}

}  // namespace fl

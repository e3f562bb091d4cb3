#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/clock.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/time/ease.hpp"
#include "engine/time/time_kind.hpp"

namespace fl {

class Transform;
class TweenRunner;

// What a tween drives. Transform kinds read their start value from the transform when the start delay is
// over.
enum class TweenKind : std::uint8_t {
  Delay,              // nothing; its on-complete callback is the delayed call
  Custom,             // a setter (and optionally a getter for the start value), up to four floats
  Position,           // world position
  LocalPosition,      // local position
  PositionAxis,       // one axis of the world position; the other two are left to whoever else moves them
  LocalPositionAxis,  // one axis of the local position
  Rotation,           // world rotation (quaternion, shortest way)
  LocalRotation,      // local rotation
  LocalScale,         // local scale
  ShakeLocalPosition  // a decaying zig-zag around the start local position, ending where it started
};

// The settings a tween starts with: what it moves, between which values, how and for how long, and whom it
// calls. The Tween and DelayedCall builders fill them in.
struct TweenSettings {
  TweenKind kind = TweenKind::Custom;
  std::weak_ptr<const void> target;  // the tween ends quietly once this expires
  Transform* transform = nullptr;    // for the transform kinds; must belong to `target`
  int axis = 0;                      // 0, 1, 2 for the single-axis kinds
  glm::vec4 from{0.f};               // start value, unless read from the transform or the getter
  glm::vec4 to{0.f};                 // end value; rotations hold (x, y, z, w)
  float duration = 0.f;
  TimeKind timeKind = TimeKind::Game;
  Ease ease;
  std::function<glm::vec4()> get;
  std::function<void(const glm::vec4&)> set;
  std::function<void()> onComplete;
  std::vector<glm::vec3> shakePath;  // the shake's turning points, the last one zero
};

// Refers to a tween or delayed call. It stays safe to use after the tween has ended: then it does nothing.
// The setters return the handle so they chain: Tween::LocalScale(t, 1.f, 0.3f).SetEase(...).SetDelay(0.3f).
class TweenHandle {
 public:
  TweenHandle() = default;

  // Neither completed nor killed, and its target still alive as far as the last step saw.
  bool IsActive() const;

  TweenHandle& SetEase(EaseType type, float overshoot = kDefaultOvershoot);
  // Uses a copy of the curve, read over time 0..1, as the ease.
  TweenHandle& SetEase(const Curve& curve);
  // Seconds (on the tween's own clock) before it starts; its start value is read then.
  TweenHandle& SetDelay(float seconds);
  // Moves the tween to game or real time, keeping how far it has come.
  TweenHandle& SetUpdate(TimeKind timeKind);
  // Runs after every step, once the new value has been applied.
  TweenHandle& OnUpdate(std::function<void()> callback);
  // Runs once the end value has been applied (for a delayed call: the call itself).
  TweenHandle& OnComplete(std::function<void()> callback);

  // Stops it where it is; with `complete`, jumps to the end value and calls back first, like Complete().
  void Kill(bool complete = false);
  // Applies the end value at once, calls on-update and on-complete, and ends it.
  void Complete();

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class TweenRunner;
  TweenHandle(TweenRunner* runner, std::uint32_t slot, std::uint32_t generation)
      : runner_(runner), slot_(slot), generation_(generation) {}

  TweenRunner* runner_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Steps a pool of tweens (or delayed calls) once per frame. Slots are reused, so after warming up a step
// allocates nothing. A tween whose target is gone ends without calling back. Callbacks may start, kill and
// complete tweens; tweens started during a pass take their first step in the next one. An exception from a
// callback ends that tween; the pass finishes the others and then rethrows the first exception.
class TweenRunner {
 public:
  explicit TweenRunner(const Clock& clock) : clock_(clock) {}
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  TweenHandle Add(TweenSettings tween);
  // Kills every tween whose target is `target`; with `complete` they jump to their end values first.
  void KillAll(const Lifetime& target, bool complete = false);
  std::size_t ActiveCount() const { return activeCount_; }

  // One step of every active tween.
  void RunPass();

 private:
  friend class TweenHandle;
  enum class State : std::uint8_t { Free, Active, Ended };

  // What every step reads, kept together for the sake of the cache.
  struct Core {
    std::weak_ptr<const void> target;
    Transform* transform = nullptr;
    glm::vec4 from{0.f};
    glm::vec4 to{0.f};
    double startTime = 0.0;
    float delay = 0.f;
    float duration = 0.f;
    Ease ease;
    std::uint64_t bornInPass = 0;
    std::uint32_t generation = 0;
    TweenKind kind = TweenKind::Custom;
    State state = State::Free;
    TimeKind timeKind = TimeKind::Game;
    std::uint8_t axis = 0;
    bool started = false;
    bool hasOnUpdate = false;
  };
  // Callbacks live in a deque, which never moves its elements: a callback may start tweens while it runs.
  struct Callbacks {
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::vector<glm::vec3> shakePath;
  };

  Core* Find(std::uint32_t slot, std::uint32_t generation);
  double Now(TimeKind timeKind) const;
  // Reads the start value; false when the tween ended meanwhile (a getter may kill it).
  bool Begin(std::uint32_t slot);
  // Applies progress t (1 = the end), calls back, and ends the tween when `finish`. Returns a callback's
  // exception, if any.
  std::exception_ptr Drive(std::uint32_t slot, float t, bool finish);
  void Apply(std::uint32_t slot, float t);
  void End(std::uint32_t slot);
  void ReleaseEnded();
  void CompleteNow(std::uint32_t slot);

  const Clock& clock_;
  std::vector<Core> cores_;
  std::deque<Callbacks> callbacks_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> ended_;
  std::size_t activeCount_ = 0;
  std::uint64_t pass_ = 0;
  bool inPass_ = false;
};

}  // namespace fl

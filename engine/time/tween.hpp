#pragma once

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/color.hpp"
#include "engine/time/tween_runner.hpp"

namespace fl {

class Component;
class Transform;

enum class Axis { X, Y, Z };

// Builders for the tweens of the scene that owns the target. Every tween starts with the library's default
// ease (kDefaultEase; shakes are linear), no delay, on game time, and reads its start value once its delay is
// over. Transform tweens belong to the transform's object; the others to the given component. When the owner
// is destroyed the tween ends without calling back, so callbacks may safely use the owner.
class Tween {
 public:
  static TweenHandle Position(Transform& transform, const glm::vec3& to, float duration);
  static TweenHandle LocalPosition(Transform& transform, const glm::vec3& to, float duration);
  // One axis of the world (or local) position; the other two axes stay free for other tweens or code.
  static TweenHandle PositionAxis(Transform& transform, Axis axis, float to, float duration);
  static TweenHandle LocalPositionAxis(Transform& transform, Axis axis, float to, float duration);
  // Rotations take the shortest way to the target orientation; Euler targets are in degrees.
  static TweenHandle Rotation(Transform& transform, const glm::quat& to, float duration);
  static TweenHandle LocalRotation(Transform& transform, const glm::quat& to, float duration);
  static TweenHandle EulerAngles(Transform& transform, const glm::vec3& degrees, float duration);
  static TweenHandle LocalEulerAngles(Transform& transform, const glm::vec3& degrees, float duration);
  // The local scale to (to, to, to).
  static TweenHandle Scale(Transform& transform, float to, float duration);
  // Shakes the local position around where it is when the shake starts, and ends exactly there. `strength` is
  // the largest offset per axis, `vibrato` the turns per second, `randomness` (degrees, 0..180) how far each
  // turn strays from straight back.
  static TweenHandle ShakePosition(Transform& transform, float duration, const glm::vec3& strength,
                                   int vibrato = 10, float randomness = 90.f, bool fadeOut = true);

  // A number from `from` to `to`, handed to `onValue` at every step.
  static TweenHandle Value(Component& owner, float from, float to, float duration,
                           std::function<void(float)> onValue);
  // Any property of `target` through a getter (read once, at the start) and a setter (every step): canvas
  // alpha, image fill, material floats, anchored positions, animator speed and the like.
  static TweenHandle Float(Component& target, std::function<float()> get, std::function<void(float)> set,
                           float to, float duration);
  static TweenHandle Vector2(Component& target, std::function<glm::vec2()> get,
                             std::function<void(const glm::vec2&)> set, const glm::vec2& to, float duration);
  static TweenHandle Vector3(Component& target, std::function<glm::vec3()> get,
                             std::function<void(const glm::vec3&)> set, const glm::vec3& to, float duration);
  static TweenHandle Color(Component& target, std::function<fl::Color()> get,
                           std::function<void(const fl::Color&)> set, const fl::Color& to, float duration);

  // Kills every tween of the transform's object, or of the component; with `complete` they finish first.
  static void KillAll(Transform& target, bool complete = false);
  static void KillAll(Component& target, bool complete = false);
};

}  // namespace fl

/*
 * Turns each builder call into a TweenSettings record and adds it to the tween runner of the scene
 * that owns the target. Transform builders store a kind, a transform pointer and an end value,
 * while property builders wrap typed getters and setters so that the runner deals with glm::vec4
 * alone. Nothing is applied to the target here: the runner reads the start value and writes the
 * steps later. The scene's TimeSystems must be attached before a builder is called.
 */
#include "engine/time/tween.hpp"

#include <utility>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/shake_path.hpp"
#include "engine/time/time_systems.hpp"

namespace fl {
namespace {

TweenRunner& RunnerOf(Scene& scene) {
  return TimeSystems::Of(scene).Tweens();
}

// Leaves `from` unset because the runner reads it from the transform when the tween begins. The
// token is that of the transform's object, and the runner checks it before it uses the raw
// transform pointer.
TweenHandle AddTransformTween(Transform& transform, TweenKind kind, const glm::vec4& to, float duration,
                              int axis = 0) {
  TweenSettings tween;
  tween.kind = kind;
  tween.target = transform.GetObject().LifetimeToken();
  tween.transform = &transform;
  tween.axis = axis;
  tween.to = to;
  tween.duration = duration;
  return RunnerOf(transform.GetObject().GetScene()).Add(std::move(tween));
}

// The order x, y, z, w must match Unpack in tween_runner.cpp, which reads the end value back.
glm::vec4 Pack(const glm::quat& rotation) {
  return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// `from` counts only when `get` is null; otherwise the getter's result replaces it when the tween
// begins.
TweenHandle AddCustom(Component& target, std::function<glm::vec4()> get,
                      std::function<void(const glm::vec4&)> set, const glm::vec4& from, const glm::vec4& to,
                      float duration) {
  TweenSettings tween;
  tween.kind = TweenKind::Custom;
  tween.target = target.LifetimeToken();
  tween.get = std::move(get);
  tween.set = std::move(set);
  tween.from = from;
  tween.to = to;
  tween.duration = duration;
  return RunnerOf(target.GetScene()).Add(std::move(tween));
}

}  // namespace

TweenHandle Tween::Position(Transform& transform, const glm::vec3& to, float duration) {
  return AddTransformTween(transform, TweenKind::Position, glm::vec4(to, 0.f), duration);
}

TweenHandle Tween::LocalPosition(Transform& transform, const glm::vec3& to, float duration) {
  return AddTransformTween(transform, TweenKind::LocalPosition, glm::vec4(to, 0.f), duration);
}

// The end value sits in x whichever axis is chosen: moving Y to 3 stores (3, 0, 0, 0) with axis 1,
// and the runner writes x into component 1.
TweenHandle Tween::PositionAxis(Transform& transform, Axis axis, float to, float duration) {
  return AddTransformTween(transform, TweenKind::PositionAxis, glm::vec4(to, 0.f, 0.f, 0.f), duration,
                           static_cast<int>(axis));
}

TweenHandle Tween::LocalPositionAxis(Transform& transform, Axis axis, float to, float duration) {
  return AddTransformTween(transform, TweenKind::LocalPositionAxis, glm::vec4(to, 0.f, 0.f, 0.f), duration,
                           static_cast<int>(axis));
}

// Normalized because the runner interpolates with slerp, which expects unit quaternions, and sets
// this value unchanged at the end.
TweenHandle Tween::Rotation(Transform& transform, const glm::quat& to, float duration) {
  return AddTransformTween(transform, TweenKind::Rotation, Pack(glm::normalize(to)), duration);
}

TweenHandle Tween::LocalRotation(Transform& transform, const glm::quat& to, float duration) {
  return AddTransformTween(transform, TweenKind::LocalRotation, Pack(glm::normalize(to)), duration);
}

// The angles become one orientation, so whole turns are lost: a target of 370 degrees about one
// axis ends, and travels, like a target of 10.
TweenHandle Tween::EulerAngles(Transform& transform, const glm::vec3& degrees, float duration) {
  return Rotation(transform, math::FromEuler(degrees), duration);
}

TweenHandle Tween::LocalEulerAngles(Transform& transform, const glm::vec3& degrees, float duration) {
  return LocalRotation(transform, math::FromEuler(degrees), duration);
}

TweenHandle Tween::Scale(Transform& transform, float to, float duration) {
  return AddTransformTween(transform, TweenKind::LocalScale, glm::vec4(to, to, to, 0.f), duration);
}

// The path is drawn now, from this duration, but the rest position it is added to is read only
// when the shake begins. `to` stays unset as the runner moves along the path instead.
TweenHandle Tween::ShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
  TweenSettings tween;
  tween.kind = TweenKind::ShakeLocalPosition;
  tween.target = transform.GetObject().LifetimeToken();
  tween.transform = &transform;
  tween.duration = duration;
  // Linear progress spends equal time on each path segment; the fading is already part of the
  // points.
  tween.ease.type = EaseType::Linear;
  tween.shakePath = MakeShakePath(GlobalRandom(), duration, strength, vibrato, randomness, fadeOut);
  return RunnerOf(transform.GetObject().GetScene()).Add(std::move(tween));
}

// Passing no getter makes the runner keep the given `from` instead of reading a start value. The
// number travels in x, and the other components stay zero.
TweenHandle Tween::Value(Component& owner, float from, float to, float duration,
                         std::function<void(float)> onValue) {
  return AddCustom(
      owner, nullptr, [onValue = std::move(onValue)](const glm::vec4& value) { onValue(value.x); },
      glm::vec4(from, 0.f, 0.f, 0.f), glm::vec4(to, 0.f, 0.f, 0.f), duration);
}

// The zero passed as `from` is a placeholder that the getter's result replaces. The getter and
// setter are moved into the wrappers, so whatever they capture lives until the runner releases the
// slot.
TweenHandle Tween::Float(Component& target, std::function<float()> get, std::function<void(float)> set,
                         float to, float duration) {
  return AddCustom(
      target, [get = std::move(get)] { return glm::vec4(get(), 0.f, 0.f, 0.f); },
      [set = std::move(set)](const glm::vec4& value) { set(value.x); }, glm::vec4(0.f),
      glm::vec4(to, 0.f, 0.f, 0.f), duration);
}

TweenHandle Tween::Vector2(Component& target, std::function<glm::vec2()> get,
                           std::function<void(const glm::vec2&)> set, const glm::vec2& to, float duration) {
  return AddCustom(
      target, [get = std::move(get)] { return glm::vec4(get(), 0.f, 0.f); },
      [set = std::move(set)](const glm::vec4& value) { set(glm::vec2(value)); }, glm::vec4(0.f),
      glm::vec4(to, 0.f, 0.f), duration);
}

TweenHandle Tween::Vector3(Component& target, std::function<glm::vec3()> get,
                           std::function<void(const glm::vec3&)> set, const glm::vec3& to, float duration) {
  return AddCustom(
      target, [get = std::move(get)] { return glm::vec4(get(), 0.f); },
      [set = std::move(set)](const glm::vec4& value) { set(glm::vec3(value)); }, glm::vec4(0.f),
      glm::vec4(to, 0.f), duration);
}

TweenHandle Tween::Color(Component& target, std::function<fl::Color()> get,
                         std::function<void(const fl::Color&)> set, const fl::Color& to, float duration) {
  // Each channel, alpha included, is interpolated on its own as one component of the vector.
  return AddCustom(
      target,
      [get = std::move(get)] {
        const fl::Color color = get();
        return glm::vec4(color.r, color.g, color.b, color.a);
      },
      [set = std::move(set)](const glm::vec4& value) {
        set(fl::Color{value.x, value.y, value.z, value.w});
      },
      glm::vec4(0.f), glm::vec4(to.r, to.g, to.b, to.a), duration);
}

// Tweens are matched by the object's token, the same one AddTransformTween and ShakePosition
// store, and not by the transform pointer.
void Tween::KillAll(Transform& target, bool complete) {
  RunnerOf(target.GetObject().GetScene()).KillAll(target.GetObject(), complete);
}

// Matches the component token that AddCustom stores, so it reaches the tweens made by Value,
// Float, Vector2, Vector3 and Color. Delayed calls sit in a separate runner and are not touched.
void Tween::KillAll(Component& target, bool complete) {
  RunnerOf(target.GetScene()).KillAll(target, complete);
}

}  // namespace fl

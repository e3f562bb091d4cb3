#include "engine/anim/property_tracks.hpp"

#include <cmath>

#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace fl {

namespace {

Transform* FindBelow(Transform& parent, std::string_view name) {
  for (Transform* child : parent.Children()) {
    if (child->GetObject().Name() == name) return child;
    if (Transform* deeper = FindBelow(*child, name)) return deeper;
  }
  return nullptr;
}

// How far apart two angles in degrees are, the short way round.
float AngleGap(float a, float b) {
  const float gap = std::fmod(std::fabs(a - b), 360.f);
  return gap > 180.f ? 360.f - gap : gap;
}

// How far the two angles other than `axis` turn away from zero.
float OtherTurn(const glm::vec3& euler, int axis) {
  float turn = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (i != axis) turn += AngleGap(euler[i], 0.f);
  }
  return turn;
}

// Sets one Euler angle (0 x, 1 y, 2 z) of the rotation. A rotation has two Euler triples, (x, y, z) and
// (180 - x, y + 180, z + 180), and which one the other two angles come from decides the result. Props and UI
// are turned little on the other axes, so the triple that turns them less is taken; where both turn them
// alike, the one whose angle on this axis lies nearer the new value, as a smoothly moving clip set it last.
void SetEulerAngle(Transform& target, int axis, float degrees) {
  glm::vec3 euler = math::ToEuler(target.LocalRotation());
  const glm::vec3 other(180.f - euler.x, euler.y + 180.f, euler.z + 180.f);
  const float turn = OtherTurn(euler, axis);
  const float otherTurn = OtherTurn(other, axis);
  constexpr float kAlike = 0.01f;  // degrees
  const bool takeOther = std::fabs(turn - otherTurn) > kAlike
                             ? otherTurn < turn
                             : AngleGap(other[axis], degrees) < AngleGap(euler[axis], degrees);
  if (takeOther) euler = other;
  euler[axis] = degrees;
  target.SetLocalRotation(math::FromEuler(euler));
}

void SetPositionAxis(Transform& target, int axis, float value) {
  glm::vec3 position = target.LocalPosition();
  position[axis] = value;
  target.SetLocalPosition(position);
}

void SetScaleAxis(Transform& target, int axis, float value) {
  glm::vec3 scale = target.LocalScale();
  scale[axis] = value;
  target.SetLocalScale(scale);
}

}  // namespace

Transform* FindTrackTarget(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    at = FindBelow(*at, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

bool SetTransformProperty(Transform& target, ClipProperty property, float value) {
  switch (property) {
    case ClipProperty::LocalPositionX:
      SetPositionAxis(target, 0, value);
      return true;
    case ClipProperty::LocalPositionY:
      SetPositionAxis(target, 1, value);
      return true;
    case ClipProperty::LocalPositionZ:
      SetPositionAxis(target, 2, value);
      return true;
    case ClipProperty::LocalEulerX:
      SetEulerAngle(target, 0, value);
      return true;
    case ClipProperty::LocalEulerY:
      SetEulerAngle(target, 1, value);
      return true;
    case ClipProperty::LocalEulerZ:
      SetEulerAngle(target, 2, value);
      return true;
    case ClipProperty::LocalScale:
      target.SetLocalScale(glm::vec3(value));
      return true;
    case ClipProperty::LocalScaleX:
      SetScaleAxis(target, 0, value);
      return true;
    case ClipProperty::LocalScaleY:
      SetScaleAxis(target, 1, value);
      return true;
    case ClipProperty::LocalScaleZ:
      SetScaleAxis(target, 2, value);
      return true;
    case ClipProperty::AnchoredPositionX:
    case ClipProperty::AnchoredPositionY:
    case ClipProperty::GroupAlpha:
    case ClipProperty::GraphicAlpha:
      return false;
  }
  return false;
}

bool ApplyTransformTrack(Transform& root, const PropertyTrack& track, float clipTime) {
  if (!IsTransformProperty(track.property)) return false;
  Transform* target = FindTrackTarget(root, track.path);
  if (!target) return false;
  return SetTransformProperty(*target, track.property, track.curve.Evaluate(clipTime));
}

}  // namespace fl

/*
 * Tells transform properties from UI ones, and readies a rotation track for sampling in a single
 * pass over neighbouring keys.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/slerp.hpp"

namespace fl {

bool IsTransformProperty(ClipProperty property) {
  switch (property) {
    case ClipProperty::LocalPositionX:
    case ClipProperty::LocalPositionY:
    case ClipProperty::LocalPositionZ:
    case ClipProperty::LocalEulerX:
    case ClipProperty::LocalEulerY:
    case ClipProperty::LocalEulerZ:
    case ClipProperty::LocalScale:
    case ClipProperty::LocalScaleX:
    case ClipProperty::LocalScaleY:
    case ClipProperty::LocalScaleZ:
      return true;
    case ClipProperty::AnchoredPositionX:
    case ClipProperty::AnchoredPositionY:
    case ClipProperty::GroupAlpha:
    case ClipProperty::GraphicAlpha:
      return false;
  }
  // Reached only by a value outside the enumerators, since the switch names each one.
  return false;
}

void PrepareRotationKeys(std::vector<RotationKey>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    RotationKey& key = keys[i];
    key.arc = 0.f;
    key.inverseSine = 0.f;
    if (i + 1 == keys.size()) break;
    RotationKey& next = keys[i + 1];
    float cosine = glm::dot(key.value, next.value);
    if (cosine < 0.f) {
      // The flipped key is the next round's starting point, so the keys must be walked front to
      // back: a dot product of -0.9 becomes 0.9 here.
      next.value = -next.value;
      cosine = -cosine;
    }
    // Leaves both fields at 0, which marks a straight segment and avoids dividing by a sine near
    // zero.
    if (cosine >= slerp_detail::kLinearCosine) continue;
    key.arc = std::acos(std::min(cosine, 1.f));
    key.inverseSine = 1.f / std::sin(key.arc);
  }
}

}  // namespace fl

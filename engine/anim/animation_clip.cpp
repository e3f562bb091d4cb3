#include "engine/anim/animation_clip.hpp"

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
  return false;
}

}  // namespace fl

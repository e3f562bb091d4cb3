#pragma once

#include <string>
#include <vector>

#include "engine/core/curve.hpp"

namespace fl {

// A property of a UI object that a clip can drive.
enum class ClipProperty {
  LocalScale,  // x and y together
  LocalScaleX,
  LocalScaleY,
  AnchoredPositionX,
  AnchoredPositionY,
  GroupAlpha,    // the object's canvas group
  GraphicAlpha,  // the alpha of the object's graphic colour
};

// One curve of a clip: the object (a path below the player's object, "" for itself) and its property.
struct ClipTrack {
  std::string path;
  ClipProperty property = ClipProperty::LocalScale;
  Curve curve;
};

// A named moment of a clip; the player raises it by name when playback crosses it.
struct ClipEvent {
  float time = 0.f;
  std::string name;
};

// A keyframed animation of UI properties (screen entrances and the like).
struct AnimationClip {
  std::string name;
  float length = 1.f;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;
};

}  // namespace fl

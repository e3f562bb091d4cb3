#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/human_bone.hpp"
#include "engine/core/curve.hpp"

namespace fl {

// Keys of a bone track; times are seconds from the clip's start.
struct RotationKey {
  float time = 0.f;
  glm::quat value{1.f, 0.f, 0.f, 0.f};
  // The arc from this key to the next, worked out once by PrepareRotationKeys so that sampling needs no
  // square root or division: its half-turn angle (negative: not prepared) and one over that angle's sine
  // (0 where the arc is short enough to be a straight line).
  float arc = -1.f;
  float inverseSine = 0.f;
};

// Makes each key's quaternion the one on the near side of the key before it (the same rotation, so
// interpolation takes the shorter way round) and works out every segment's arc. The clip reader prepares
// every track it reads; sampling gives the same result with or without it.
void PrepareRotationKeys(std::vector<RotationKey>& keys);
struct PositionKey {
  float time = 0.f;
  glm::vec3 value{0.f};
};

// How values move between two keys of a bone track: straight (slerp / lerp on the segment's fraction) or
// eased in and out (the fraction smoothed), which reads as weight at phone size.
enum class KeyInterpolation { Linear, Smooth };

// Local rotations (and optionally local positions) of one humanoid bone. Bones a clip does not animate keep
// their rest pose.
struct BoneTrack {
  HumanBone bone = HumanBone::Hips;
  std::vector<RotationKey> rotation;  // sorted by time
  std::vector<PositionKey> position;  // sorted by time; usually only the hips'
};

// A property a clip can drive on an object below the player or animator ("" is the object itself). The
// transform properties are applied by the animator and the clip player alike; the UI ones by the clip
// player only.
enum class ClipProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalEulerX,  // degrees
  LocalEulerY,
  LocalEulerZ,
  LocalScale,  // x, y and z together
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  AnchoredPositionX,
  AnchoredPositionY,
  GroupAlpha,    // the object's canvas group
  GraphicAlpha,  // the alpha of the object's graphic colour
};

bool IsTransformProperty(ClipProperty property);

struct PropertyTrack {
  std::string path;
  ClipProperty property = ClipProperty::LocalScale;
  Curve curve;
};

// A curve that drives an animator float parameter while the clip plays ("Hand Move Fraction").
struct ParameterCurve {
  std::string parameter;
  Curve curve;
};

// A named moment of a clip (seconds). Playback that crosses it calls the method of that name on the
// components of the animated object that answer it.
struct ClipEvent {
  float time = 0.f;
  std::string name;
};

// The movement of the character's root over the clip, in the character's own frame (+Z forward). Each frame
// the animator hands on the change since the previous frame.
struct RootMotion {
  std::vector<PositionKey> position;
  std::vector<RotationKey> rotation;
  bool Empty() const { return position.empty() && rotation.empty(); }
};

// A keyframed animation: humanoid bones, object properties, animator parameters, events and root motion.
struct AnimationClip {
  std::string name;
  float length = 1.f;  // seconds, above 0
  bool loop = false;
  KeyInterpolation interpolation = KeyInterpolation::Smooth;
  std::vector<BoneTrack> bones;
  std::vector<PropertyTrack> tracks;
  std::vector<ParameterCurve> parameters;
  std::vector<ClipEvent> events;  // sorted by time
  RootMotion rootMotion;
};

}  // namespace fl

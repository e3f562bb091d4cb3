#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/pose.hpp"

namespace fl {

// The clip's own time for a playback time in seconds: looping clips wrap into [0, length), others clamp
// to [0, length].
float ClipTime(const AnimationClip& clip, float playbackTime);

// The value of a key track at `time`: between two keys interpolated as the clip says (rotations by slerp),
// before the first and after the last key held. An empty track gives identity / zero.
glm::quat SampleRotation(const std::vector<RotationKey>& keys, float time, KeyInterpolation interpolation);
glm::vec3 SamplePosition(const std::vector<PositionKey>& keys, float time, KeyInterpolation interpolation);

// `out` = `rest`, with every bone the clip animates set to its value at `clipTime` (a clip time, see
// ClipTime). Bone positions the clip does not key keep the rest position.
void SampleBones(const AnimationClip& clip, float clipTime, const Pose& rest, Pose& out);

// The root's movement from playback time `from` to `to` (seconds, from <= to), in the character's frame:
// for a looping clip each wrap adds one whole loop, so the deltas of consecutive frames sum to the clip's
// total; a clip that does not loop stops moving at its end. Identity / zero without root motion.
void RootMotionDelta(const AnimationClip& clip, float from, float to, glm::vec3& deltaPosition,
                     glm::quat& deltaRotation);

}  // namespace fl

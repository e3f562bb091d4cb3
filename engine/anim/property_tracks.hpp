#pragma once

#include <string_view>

#include "engine/anim/animation_clip.hpp"

namespace fl {

class Transform;

// The object a track's path names below `root`: "" is the root itself; each '/'-separated name is the first
// object of that name among the descendants of the one before ("Lid", "Body/Lid"). nullptr when missing.
// Never allocates.
Transform* FindTrackTarget(Transform& root, std::string_view path);

// Sets a transform property (localPosition.*, localEuler.*, localScale*) of `target` to `value`; false, and
// nothing changed, for a UI property. An Euler angle keeps the other two angles of the current rotation, read
// so that a clip turning one axis past 90° (or jumping back at a loop) does not flip the object: of the two
// Euler triples of a rotation, the one turning the other axes less (their angles summing below 180°), else
// the one continuing from the value set last. A pitch through exactly ±90° on a rolled object cannot be
// told from a yaw.
bool SetTransformProperty(Transform& target, ClipProperty property, float value);

// Applies a transform property track at `clipTime` (see ClipTime) to its target below `root`. False when
// the track drives a UI property or its target is missing.
bool ApplyTransformTrack(Transform& root, const PropertyTrack& track, float clipTime);

}  // namespace fl

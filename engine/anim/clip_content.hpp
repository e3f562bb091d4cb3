#pragma once

#include "engine/anim/animation_clip.hpp"
#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_reader.hpp"

namespace fl {

// Reads one clip file (content/clips/, named by its file name): length, loop, interpolation, humanoid bone
// keys (rotations as Euler degrees), property tracks, parameter curves, events and root motion. Keys come
// out sorted by time. Every problem goes to the reader: an unknown bone, property or event name, a length
// that is not above 0, an empty key list, a key or event time outside the clip.
void ReadAnimationClip(AnimationClip& clip, assets::FieldReader& fields);

// Registers the animation asset kinds ("clips").
void RegisterAnimationContent(assets::ContentRegistry& registry);

}  // namespace fl

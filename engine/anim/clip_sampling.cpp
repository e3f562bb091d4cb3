#include "engine/anim/clip_sampling.hpp"

#include "engine/anim/slerp.hpp"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {

// The index of the first key after `time` and the fraction of the way from the key before it, eased as the
// clip says. Callers handle the ends.
template <class Key>
std::size_t Segment(const std::vector<Key>& keys, float time, KeyInterpolation interpolation,
                    float& fraction) {
  // Callers have handled times before the first and from the last key on. Clips key a bone a handful of
  // times, where a forward scan beats a binary search.
  constexpr std::size_t kScannedKeys = 16;
  std::size_t index = 1;
  if (keys.size() <= kScannedKeys) {
    while (keys[index].time <= time) ++index;
  } else {
    index = static_cast<std::size_t>(std::upper_bound(keys.begin(), keys.end(), time,
                                                      [](float t, const Key& key) { return t < key.time; }) -
                                     keys.begin());
  }
  const Key& from = keys[index - 1];
  const float span = keys[index].time - from.time;
  float f = span > 0.f ? (time - from.time) / span : 1.f;
  if (interpolation == KeyInterpolation::Smooth) f = f * f * (3.f - 2.f * f);
  fraction = f;
  return index;
}

glm::vec3 RootPositionAt(const AnimationClip& clip, float clipTime) {
  return SamplePosition(clip.rootMotion.position, clipTime, clip.interpolation);
}

glm::quat RootRotationAt(const AnimationClip& clip, float clipTime) {
  return SampleRotation(clip.rootMotion.rotation, clipTime, clip.interpolation);
}

}  // namespace

float ClipTime(const AnimationClip& clip, float playbackTime) {
  if (clip.length <= 0.f) return 0.f;
  if (clip.loop) {
    const float wrapped = std::fmod(playbackTime, clip.length);
    return wrapped < 0.f ? wrapped + clip.length : wrapped;
  }
  return std::clamp(playbackTime, 0.f, clip.length);
}

glm::quat SampleRotation(const std::vector<RotationKey>& keys, float time, KeyInterpolation interpolation) {
  if (keys.empty()) return {1.f, 0.f, 0.f, 0.f};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  float fraction = 0.f;
  const std::size_t index = Segment(keys, time, interpolation, fraction);
  const RotationKey& from = keys[index - 1];
  const RotationKey& to = keys[index];
  if (from.arc < 0.f) return Slerp(from.value, to.value, fraction);
  // A prepared segment: its keys lie on the near side of each other and its arc is known.
  float toFrom = 1.f - fraction;
  float toTo = fraction;
  if (from.inverseSine > 0.f) {
    toFrom = slerp_detail::Sine(toFrom * from.arc) * from.inverseSine;
    toTo = slerp_detail::Sine(fraction * from.arc) * from.inverseSine;
  }
  return glm::quat(toFrom * from.value.w + toTo * to.value.w, toFrom * from.value.x + toTo * to.value.x,
                   toFrom * from.value.y + toTo * to.value.y, toFrom * from.value.z + toTo * to.value.z);
}

glm::vec3 SamplePosition(const std::vector<PositionKey>& keys, float time, KeyInterpolation interpolation) {
  if (keys.empty()) return glm::vec3(0.f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  float fraction = 0.f;
  const std::size_t index = Segment(keys, time, interpolation, fraction);
  return glm::mix(keys[index - 1].value, keys[index].value, fraction);
}

void SampleBones(const AnimationClip& clip, float clipTime, const Pose& rest, Pose& out) {
  out = rest;
  for (const BoneTrack& track : clip.bones) {
    BonePose& bone = out[track.bone];
    if (!track.rotation.empty()) bone.rotation = SampleRotation(track.rotation, clipTime, clip.interpolation);
    if (!track.position.empty()) bone.position = SamplePosition(track.position, clipTime, clip.interpolation);
  }
}

void RootMotionDelta(const AnimationClip& clip, float from, float to, glm::vec3& deltaPosition,
                     glm::quat& deltaRotation) {
  deltaPosition = glm::vec3(0.f);
  deltaRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
  if (clip.rootMotion.Empty() || clip.length <= 0.f || to <= from) return;
  if (!clip.loop) {
    from = std::clamp(from, 0.f, clip.length);
    to = std::clamp(to, 0.f, clip.length);
    const glm::quat startRotation = RootRotationAt(clip, from);
    const glm::quat inverseStart = glm::inverse(startRotation);
    // The position change is expressed in the frame the root had at `from`, so it composes with the
    // character's current facing.
    deltaPosition = inverseStart * (RootPositionAt(clip, to) - RootPositionAt(clip, from));
    deltaRotation = inverseStart * RootRotationAt(clip, to);
    return;
  }
  // Loop by loop, composing the deltas in order. The loop index is counted in doubles rather than by stepping
  // a float cursor to each loop start: such a cursor can land just short of the start, find the same loop
  // again and never move on.
  const double length = clip.length;
  const double lastLoop = std::floor(static_cast<double>(to) / length);
  for (double loop = std::floor(static_cast<double>(from) / length); loop <= lastLoop; loop += 1.0) {
    const double loopStart = loop * length;
    const float a = static_cast<float>(std::clamp(static_cast<double>(from) - loopStart, 0.0, length));
    const float b = static_cast<float>(std::clamp(static_cast<double>(to) - loopStart, 0.0, length));
    if (b <= a) continue;
    const glm::quat inverseStart = glm::inverse(RootRotationAt(clip, a));
    const glm::vec3 stepPosition = inverseStart * (RootPositionAt(clip, b) - RootPositionAt(clip, a));
    const glm::quat stepRotation = inverseStart * RootRotationAt(clip, b);
    deltaPosition += deltaRotation * stepPosition;
    deltaRotation = glm::normalize(deltaRotation * stepRotation);
  }
}

}  // namespace fl

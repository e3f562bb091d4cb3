#include "engine/anim/clip_events.hpp"

#include <cmath>
#include <cstddef>

#include "engine/scene/object.hpp"
#include "engine/time/invoke_by_name.hpp"

namespace fl {

void clip_events_detail::ForEachCrossedEvent(const AnimationClip& clip, float from, float to, void* context,
                                             Fire fire) {
  if (clip.events.empty() || !(to > from)) return;
  // An event exactly at the start counts when playback starts there; otherwise (from, to] is crossed.
  const auto crossed = [from, to](double at) {
    return (at > from && at <= to) || (at == 0.0 && from == 0.f);
  };
  if (!clip.loop || !(clip.length > 0.f)) {
    for (const ClipEvent& event : clip.events) {
      if (crossed(event.time)) fire(context, event);
    }
    return;
  }
  // Loop by loop, so the events of several loops crossed in one step still come in time order. Doubles keep
  // the loop starts exact for long playback.
  const double length = clip.length;
  const double firstLoop = std::floor(static_cast<double>(from) / length);
  const double lastLoop = std::floor(static_cast<double>(to) / length);
  for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
    const double loopStart = loop * length;
    for (const ClipEvent& event : clip.events) {
      if (crossed(loopStart + event.time)) fire(context, event);
    }
  }
}

int DispatchClipEvent(Object& object, std::string_view name) {
  int called = 0;
  // By index: a called method may add components to the object.
  const auto& components = object.Components();
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    if (InvokeIfAnswered(*components[i], name)) ++called;
  }
  return called;
}

bool IsKnownClipEvent(std::string_view name) {
  return IsInvokableName(name);
}

}  // namespace fl

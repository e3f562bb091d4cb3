#pragma once

#include <string_view>
#include <type_traits>

#include "engine/anim/animation_clip.hpp"

namespace fl {

class Object;

namespace clip_events_detail {

using Fire = void (*)(void* context, const ClipEvent& event);
void ForEachCrossedEvent(const AnimationClip& clip, float from, float to, void* context, Fire fire);

}  // namespace clip_events_detail

// Calls `fire` for every event that playback from time `from` to time `to` (seconds, unwrapped: a looping
// clip at 2.5 × length is halfway through its third loop) crosses: an event at time e is crossed once per
// loop when e lies in (from, to], and an event at 0 also when playback starts at exactly 0. A clip that does
// not loop raises each event at most once, however far past the end playback goes. Events come in time order.
// A step that does not move forward (to <= from) crosses nothing. Never allocates: `fire` is called through
// a plain function pointer, whatever it captures.
template <class Fire>
void ForEachCrossedEvent(const AnimationClip& clip, float from, float to, Fire&& fire) {
  using Callable = std::remove_reference_t<Fire>;
  clip_events_detail::ForEachCrossedEvent(
      clip, from, to, const_cast<void*>(static_cast<const void*>(&fire)),
      [](void* context, const ClipEvent& event) { (*static_cast<Callable*>(context))(event); });
}

// Calls the method named `name` on every component of `object` whose type answers it (see
// RegisterInvokable), disabled ones too: the object animating decides that events happen. Returns how many
// were called.
int DispatchClipEvent(Object& object, std::string_view name);

// Whether any component type answers an event of this name; clips naming another are refused at load.
bool IsKnownClipEvent(std::string_view name);

}  // namespace fl

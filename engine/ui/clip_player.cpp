/*
 * Plays keyframed clips on the object's UI subtree. Each added clip has a state with its own time
 * and playing flag; Play picks one, Update advances it, and Apply writes its curves to the objects
 * that the tracks name. Events are raised before the new pose is applied, so a listener can still
 * stop the clip or switch to another. States are addressed by index across those callbacks because
 * the vector may grow meanwhile.
 */
#include "engine/ui/clip_player.hpp"

#include <algorithm>

#include "engine/anim/clip_events.hpp"
#include "engine/anim/clip_sampling.hpp"
#include "engine/anim/property_tracks.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace fl {

namespace {

// UI properties here; transform properties as the animator sets them.
void SetProperty(Object& target, ClipProperty property, float value) {
  // A target that lacks the needed component is skipped silently, so a clip may name properties
  // that an object doesn't have.
  switch (property) {
    case ClipProperty::AnchoredPositionX:
      if (auto* rect = target.GetComponent<RectTransform>()) rect->anchoredPosition.x = value;
      return;
    case ClipProperty::AnchoredPositionY:
      if (auto* rect = target.GetComponent<RectTransform>()) rect->anchoredPosition.y = value;
      return;
    case ClipProperty::GroupAlpha:
      if (auto* group = target.GetComponent<CanvasGroup>()) group->alpha = value;
      return;
    case ClipProperty::GraphicAlpha:
      if (auto* graphic = target.GetComponent<Graphic>()) {
        Color color = graphic->GetColor();
        color.a = value;
        graphic->SetColor(color);
      }
      return;
    default:
      SetTransformProperty(target.GetTransform(), property, value);
      return;
  }
}

}  // namespace

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (clip) states_.push_back({std::move(clip)});
}

void ClipPlayer::SetClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  // Matches by clip identity, not by name, so a different clip with the same name is added as a
  // new state.
  const auto found = std::find_if(states_.begin(), states_.end(),
                                  [&clip](const State& state) { return state.clip.get() == clip.get(); });
  if (found != states_.end()) {
    defaultClip_ = static_cast<std::size_t>(found - states_.begin());
    return;
  }
  // The index has to be taken before AddClip appends the state it will refer to.
  defaultClip_ = states_.size();
  AddClip(std::move(clip));
}

ClipPlayer::State* ClipPlayer::FindState(std::string_view name) {
  return const_cast<State*>(static_cast<const ClipPlayer&>(*this).FindState(name));
}

const ClipPlayer::State* ClipPlayer::FindState(std::string_view name) const {
  // An empty name means the default clip. Otherwise the first state with that name wins, so a
  // later duplicate can't be reached by name.
  if (name.empty()) return defaultClip_ < states_.size() ? &states_[defaultClip_] : nullptr;
  for (const State& state : states_) {
    if (state.clip->name == name) return &state;
  }
  return nullptr;
}

float ClipPlayer::ClipLength(std::string_view name) const {
  const State* state = FindState(name);
  return state ? state->clip->length : 0.f;
}

bool ClipPlayer::Play(std::string_view name) {
  State* chosen = FindState(name);
  if (!chosen) return false;
  // Clearing every flag first keeps at most one clip playing.
  for (State& state : states_) state.playing = false;
  // A clip that ran to its end starts over.
  if (!chosen->clip->loop && chosen->time >= chosen->clip->length) chosen->time = 0.f;
  chosen->playing = true;
  // Shows the pose at once instead of waiting for the next Update. The time is kept from before,
  // so a stopped clip resumes where it was.
  Apply(*chosen);
  return true;
}

void ClipPlayer::Rewind(std::string_view name) {
  for (State& state : states_) {
    // Here an empty name rewinds every clip, not just the default one. Only the times change; the
    // pose stays until the next Apply.
    if (name.empty() || state.clip->name == name) state.time = 0.f;
  }
}

void ClipPlayer::Stop() {
  for (State& state : states_) state.playing = false;
}

bool ClipPlayer::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const State& state) { return state.playing; });
}

void ClipPlayer::Sample() {
  for (const State& state : states_) {
    // Writes the current pose again without advancing time or raising events.
    if (state.playing) Apply(state);
  }
}

void ClipPlayer::OnEnable() {
  if (playAutomatically && defaultClip_ < states_.size()) {
    states_[defaultClip_].time = 0.f;
    Play();
  }
}

void ClipPlayer::Update() {
  const float delta = GetScene().GetClock().DeltaTime();
  // By index: an event's listener may add clips or play another one.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    // The flag is read when its index is reached, so a clip that a listener starts further along
    // the list already advances in this Update.
    if (states_[i].playing) Advance(i, delta);
  }
}

void ClipPlayer::Advance(std::size_t index, float delta) {
  // States are only ever added, so the clip outlives a listener that adds one (and moves the states).
  const AnimationClip& clip = *states_[index].clip;
  const float before = states_[index].time;
  const float after = before + delta * states_[index].speed;
  ForEachCrossedEvent(clip, before, after, [this](const ClipEvent& event) {
    onClipEvent.Invoke(event.name);
    DispatchClipEvent(GetObject(), event.name);
  });
  // Looked up again after the events, as a listener that added a clip may have moved the states
  // and left an earlier reference dangling.
  State& state = states_[index];
  state.time = ClipTime(clip, after);
  if (!state.playing) return;  // a listener stopped it or played another clip
  Apply(state);
  // Tests the raw time after the pose is applied, so the last pose is still written. With length
  // 1, a step from 0.9 by 0.2 gives 1.1: one final Apply, then the clip stops.
  if (!clip.loop && after >= clip.length) state.playing = false;
}

void ClipPlayer::Apply(const State& state) {
  for (const PropertyTrack& track : state.clip->tracks) {
    // Targets are looked up on every call, and a track whose object isn't found is skipped while
    // the others still apply.
    Transform* target = FindTrackTarget(GetTransform(), track.path);
    if (target) SetProperty(target->GetObject(), track.property, track.curve.Evaluate(state.time));
  }
}

}  // namespace fl

#include "engine/ui/clip_player.hpp"

#include <algorithm>

#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace fl {

namespace {

void SetProperty(Object& target, ClipProperty property, float value) {
  Transform& transform = target.GetTransform();
  glm::vec3 scale = transform.LocalScale();
  switch (property) {
    case ClipProperty::LocalScale:
      transform.SetLocalScale({value, value, scale.z});
      return;
    case ClipProperty::LocalScaleX:
      transform.SetLocalScale({value, scale.y, scale.z});
      return;
    case ClipProperty::LocalScaleY:
      transform.SetLocalScale({scale.x, value, scale.z});
      return;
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
  }
}

}  // namespace

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (clip) states_.push_back({std::move(clip)});
}

ClipPlayer::State* ClipPlayer::FindState(std::string_view name) {
  for (State& state : states_) {
    if (name.empty() || state.clip->name == name) return &state;
  }
  return nullptr;
}

bool ClipPlayer::Play(std::string_view name) {
  State* chosen = FindState(name);
  if (!chosen) return false;
  for (State& state : states_) state.playing = false;
  // A clip that ran to its end starts over.
  if (!chosen->clip->loop && chosen->time >= chosen->clip->length) chosen->time = 0.f;
  chosen->playing = true;
  Apply(*chosen);
  return true;
}

void ClipPlayer::Rewind(std::string_view name) {
  for (State& state : states_) {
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
    if (state.playing) Apply(state);
  }
}

void ClipPlayer::OnEnable() {
  if (playAutomatically && !states_.empty()) {
    states_.front().time = 0.f;
    Play(states_.front().clip->name);
  }
}

void ClipPlayer::Update() {
  const float delta = GetScene().GetClock().DeltaTime();
  for (State& state : states_) {
    if (!state.playing) continue;
    const AnimationClip& clip = *state.clip;
    const float before = state.time;
    float after = before + delta * state.speed;
    bool ended = false;
    if (!clip.loop && after >= clip.length) {
      after = clip.length;
      ended = true;
    }
    for (const ClipEvent& event : clip.events) {
      const bool crossed =
          clip.loop && clip.length > 0.f
              ? (after >= clip.length ? event.time > before || event.time <= after - clip.length
                                      : event.time > before && event.time <= after)
              : event.time > before && event.time <= after;
      if (crossed) onClipEvent.Invoke(event.name);
    }
    state.time = clip.loop && clip.length > 0.f && after >= clip.length ? after - clip.length : after;
    Apply(state);
    if (ended) state.playing = false;
  }
}

void ClipPlayer::Apply(const State& state) {
  for (const ClipTrack& track : state.clip->tracks) {
    Object* target = &GetObject();
    if (!track.path.empty()) {
      Transform* found = GetTransform().Find(track.path);
      if (!found) continue;
      target = &found->GetObject();
    }
    SetProperty(*target, track.property, track.curve.Evaluate(state.time));
  }
}

}  // namespace fl

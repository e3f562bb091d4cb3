/*
 * Turns one FeedbackEffect into a running tween plus a settle function for stopping it midway.
 * StartEffect picks a builder by type; the builder finds what it needs on the target and hands its
 * callbacks to Run, which adds one linear 0..1 tween to the tweens of the target's scene. Shake
 * alone uses a ready-made tween instead. Effects that scale, move or tint ask the shared
 * RestValues what to return to. A builder that finds nothing to act on fills `problem` and returns
 * no effect.
 */
#include "engine/feedback/feedback_effects.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/feedback/punch.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/object.hpp"
#include "engine/time/ease.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/canvas_group.hpp"

namespace fl {
namespace {

// A label pop reaches its own size over this share of its time and starts fading at the second one.
constexpr float kLabelPopShare = 0.3f;
constexpr float kLabelFadeFrom = 0.6f;

// Callbacks an effect does not need stay empty. `end` and `settle` are separate because an effect
// may have to clean up only when stopped, or leave its result in place.
struct Steps {
  std::function<void()> begin;      // once its delay is over
  std::function<void(float)> step;  // progress 0..1, straight in time
  std::function<void()> end;        // after the last step
  std::function<void()> settle;     // stopped midway, once begun
};

// One tween of the target object's scene that runs the steps over the effect's delay and duration.
RunningEffect Run(Object& target, const FeedbackEffect& effect, TimeKind timeKind, Steps steps) {
  // Shared by the tween's setter and the settle wrapper, which outlive this call separately; it
  // records whether the effect has touched the target yet.
  auto begun = std::make_shared<bool>(false);
  TweenSettings tween;
  tween.kind = TweenKind::Custom;
  tween.target = target.LifetimeToken();
  // Progress travels in the x component, and the ease is linear so that each effect can shape its
  // own curve from plain time.
  tween.from = glm::vec4(0.f);
  tween.to = glm::vec4(1.f, 0.f, 0.f, 0.f);
  tween.duration = effect.duration;
  tween.timeKind = timeKind;
  tween.ease.type = EaseType::Linear;
  tween.set = [begun, begin = std::move(steps.begin), step = std::move(steps.step)](const glm::vec4& value) {
    // The first value the tween delivers triggers `begin`, so whatever `begin` reads or switches
    // on is handled just before the first step.
    if (!*begun) {
      *begun = true;
      if (begin) begin();
    }
    if (step) step(value.x);
  };
  tween.onComplete = std::move(steps.end);
  TweenHandle handle = TimeSystems::Of(target.GetScene()).Tweens().Add(std::move(tween));
  handle.SetDelay(effect.delay);
  std::function<void()> settle;
  if (steps.settle) {
    // An effect stopped during its delay has changed nothing, so there is nothing to settle.
    settle = [begun, settle = std::move(steps.settle)] {
      if (*begun) settle();
    };
  }
  return {handle, std::move(settle)};
}

Ease EaseOf(EaseType type) {
  Ease ease;
  ease.type = type;
  return ease;
}

// Alpha stays that of `from`: a tint never changes how transparent the target is.
Color Mix(const Color& from, const Color& to, float share) {
  return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
          from.b + (to.b - from.b) * share, from.a};
}

std::optional<RunningEffect> ScalePunch(const FeedbackEffect& effect, Object& target, TimeKind timeKind,
                                        RestValues& rest) {
  const glm::vec3 restScale = rest.Scale(target);
  Transform* transform = &target.GetTransform();
  const Handle<Object> object(&target);
  Steps steps;
  // The offset is added to the rest scale, not to the current one, so steps do not accumulate:
  // rest 1, punch 0.2 and share 0.5 give 1.1.
  steps.step = [transform, restScale, punch = effect.punch, vibrato = effect.vibrato,
                elasticity = effect.elasticity, curve = effect.curve](float t) {
    const float share = curve.empty() ? PunchWave(t, vibrato, elasticity) : KeyedShare(curve, t);
    transform->SetLocalScale(restScale + punch * share);
  };
  // Settle is kept in the returned effect, outside the tween, so it checks through a handle that
  // the object still exists.
  steps.settle = [object, restScale] {
    if (object) object->GetTransform().SetLocalScale(restScale);
  };
  return Run(target, effect, timeKind, std::move(steps));
}

std::optional<RunningEffect> Flash(const FeedbackEffect& effect, Object& target, TimeKind timeKind,
                                   RestValues& rest, std::string& problem) {
  std::vector<std::pair<ColorSlot, Color>> slots;
  for (ColorSlot& slot : ColorSlot::Tintable(target, effect.withChildren)) {
    const Color restColor = rest.Of(slot);
    slots.emplace_back(std::move(slot), restColor);
  }
  if (slots.empty()) {
    problem = effect.withChildren ? "has no renderer or UI graphic on or below it to tint"
                                  : "has no renderer or UI graphic to tint";
    return std::nullopt;
  }
  // Serves both the normal end and a stop midway, and writes the exact rest colours. Slots whose
  // component is gone ignore the call.
  auto restore = [slots] {
    for (const auto& [slot, restColor] : slots) slot.Set(restColor);
  };
  Steps steps;
  // With a colour alpha of 0.8, t = 0.25 gives (1 - 0.5) * 0.8 = 0.4, t = 0.5 the full 0.8 and t =
  // 1 gives 0.
  steps.step = [slots, color = effect.color](float t) {
    // Up to the flash colour at half time and back; its alpha says how far.
    const float share = (1.f - std::abs(2.f * t - 1.f)) * color.a;
    for (const auto& [slot, restColor] : slots) slot.Set(Mix(restColor, color, share));
  };
  steps.end = restore;
  steps.settle = restore;
  return Run(target, effect, timeKind, std::move(steps));
}

// Does not go through Run, so no begun flag guards its settle: it writes the rest position
// whenever it is called.
std::optional<RunningEffect> Shake(const FeedbackEffect& effect, Object& target, TimeKind timeKind,
                                   RestValues& rest) {
  const glm::vec3 restPosition = rest.Position(target);
  TweenHandle tween = Tween::ShakePosition(target.GetTransform(), effect.duration, effect.strength,
                                           effect.vibrato, effect.randomness, effect.fadeOut);
  tween.SetDelay(effect.delay).SetUpdate(timeKind);
  const Handle<Object> object(&target);
  return RunningEffect{tween, [object, restPosition] {
                         if (object) object->GetTransform().SetLocalPosition(restPosition);
                       }};
}

std::optional<RunningEffect> Particles(const FeedbackEffect& effect, Object& target, TimeKind timeKind,
                                       std::string& problem) {
  std::vector<Handle<ParticleSystem>> systems;
  const std::vector<ParticleSystem*> found = effect.withChildren
                                                 ? target.GetComponentsInChildren<ParticleSystem>(true)
                                                 : target.GetComponents<ParticleSystem>();
  for (ParticleSystem* system : found) systems.emplace_back(system);
  if (systems.empty()) {
    problem = effect.withChildren ? "has no particle system on or below it" : "has no particle system";
    return std::nullopt;
  }
  Steps steps;
  steps.begin = [systems] {
    for (const Handle<ParticleSystem>& system : systems) {
      // One still emitting goes on; one that has finished its cycle starts a new one.
      if (system && !system->IsEmitting()) system->Restart();
    }
  };
  // The tween has no step and only measures time. Without a duration there is neither end nor
  // settle, so stopping the effect leaves the systems playing.
  if (effect.duration > 0.f) {
    auto stop = [systems] {
      for (const Handle<ParticleSystem>& system : systems) {
        if (system) system->Stop(false);
      }
    };
    steps.end = stop;
    steps.settle = stop;
  }
  return Run(target, effect, timeKind, std::move(steps));
}

std::optional<RunningEffect> LabelPop(const FeedbackEffect& effect, Object& target, TimeKind timeKind,
                                      RestValues& rest, std::string& problem) {
  const std::vector<ColorSlot> labels = ColorSlot::Label(target);
  if (labels.empty()) {
    problem = "has no text label or UI text";
    return std::nullopt;
  }
  const ColorSlot label = labels.front();
  const Color restColor = rest.Of(label);
  const glm::vec3 restScale = rest.Scale(target);
  // Position is read and written only when the label rises, so an effect without a rise leaves the
  // target's placement alone.
  const bool rises = effect.rise != glm::vec3(0.f);
  const glm::vec3 restPosition = rises ? rest.Position(target) : glm::vec3(0.f);
  Transform* transform = &target.GetTransform();
  const Handle<Object> object(&target);
  // Hidden again at rest, whether it ran out or was stopped.
  auto hide = [object, label, restColor, restScale, rises, restPosition] {
    if (!object) return;
    object->SetActive(false);
    object->GetTransform().SetLocalScale(restScale);
    if (rises) object->GetTransform().SetLocalPosition(restPosition);
    label.Set(restColor);
  };
  Steps steps;
  steps.begin = [object, label, text = effect.text] {
    if (!text.empty()) label.SetText(text);
    object->SetActive(true);
  };
  steps.step = [transform, label, restColor, restScale, rises, restPosition, scale = effect.scale,
                rise = effect.rise](float t) {
    const Ease popIn = EaseOf(EaseType::OutQuad);
    // From scale 1.5, t = 0.15 is halfway through the pop; OutQuad gives 0.75 there, so size is
    // 1.5 - 0.5 * 0.75 = 1.125. After the pop it stays 1.
    const float size = t < kLabelPopShare ? scale + (1.f - scale) * Evaluate(popIn, t / kLabelPopShare) : 1.f;
    transform->SetLocalScale(restScale * size);
    if (rises) transform->SetLocalPosition(restPosition + rise * Evaluate(popIn, t));
    // Opaque until 0.6, then straight down: t = 0.8 shows half of the rest alpha, t = 1 none.
    const float shown = t < kLabelFadeFrom ? 1.f : 1.f - (t - kLabelFadeFrom) / (1.f - kLabelFadeFrom);
    label.Set({restColor.r, restColor.g, restColor.b, restColor.a * shown});
  };
  steps.end = hide;
  steps.settle = hide;
  return Run(target, effect, timeKind, std::move(steps));
}

std::optional<RunningEffect> Fade(const FeedbackEffect& effect, Object& target, TimeKind timeKind,
                                  std::string& problem) {
  auto* group = target.GetComponent<CanvasGroup>();
  if (!group) {
    problem = "has no canvas group to fade";
    return std::nullopt;
  }
  const Handle<CanvasGroup> handle(group);
  // `begin` fills this and `step` reads it, so the fade starts from the alpha the group has after
  // the delay, not when the feedback was started. There is no settle: a stopped fade keeps the
  // alpha it had reached.
  auto from = std::make_shared<float>(0.f);
  Steps steps;
  steps.begin = [handle, from] {
    if (handle) *from = handle->alpha;
  };
  steps.step = [handle, from, to = effect.alpha, ease = EaseOf(effect.ease)](float t) {
    if (!handle) return;
    // A share of exactly 1 assigns the target alpha itself, free of rounding. Otherwise the result
    // is clamped: fading 1 to 0 with a share of 1.1 would give -0.1 and is held at 0.
    const float share = Evaluate(ease, t);
    // An overshooting ease must not take the alpha outside 0..1.
    handle->alpha = share == 1.f ? to : std::clamp(*from + (to - *from) * share, 0.f, 1.f);
  };
  return Run(target, effect, timeKind, std::move(steps));
}

std::optional<RunningEffect> Active(const FeedbackEffect& effect, Object& target, TimeKind timeKind) {
  Steps steps;
  // All the work happens in `begin`; with no settle, the flag stays as set even if the feedback is
  // stopped afterwards.
  steps.begin = [object = &target, active = effect.active] {
    object->SetActive(active);
  };
  return Run(target, effect, timeKind, std::move(steps));
}

}  // namespace

std::optional<RunningEffect> StartEffect(const FeedbackEffect& effect, Object& target, TimeKind timeKind,
                                         RestValues& rest, std::string& problem) {
  // Only the builders that take `problem` can return nullopt; the others always start. Active
  // leaves the switch and is handled by the final return, which gives the function a result on
  // every path.
  switch (effect.type) {
    case FeedbackEffectType::ScalePunch:
      return ScalePunch(effect, target, timeKind, rest);
    case FeedbackEffectType::Flash:
      return Flash(effect, target, timeKind, rest, problem);
    case FeedbackEffectType::Shake:
      return Shake(effect, target, timeKind, rest);
    case FeedbackEffectType::Particles:
      return Particles(effect, target, timeKind, problem);
    case FeedbackEffectType::LabelPop:
      return LabelPop(effect, target, timeKind, rest, problem);
    case FeedbackEffectType::Fade:
      return Fade(effect, target, timeKind, problem);
    case FeedbackEffectType::Active:
      break;
  }
  return Active(effect, target, timeKind);
}

}  // namespace fl

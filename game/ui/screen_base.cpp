/*
 * Switches a screen on or off, at once or through a tween of its canvas group's alpha. Show and
 * Hide share one tween handle and kill the running fade first, so two fades never pull the alpha
 * in opposite directions.
 */
#include "game/ui/screen_base.hpp"

#include "engine/scene/object.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/canvas_group.hpp"

namespace fl {

CanvasGroup* ScreenBase::Group() {
  if (!screenGroup) screenGroup = GetComponent<CanvasGroup>();
  return screenGroup;
}

void ScreenBase::Show(float duration, float delay) {
  isShowed_ = true;
  CanvasGroup* group = Group();
  fade_.Kill();
  if (duration <= 0.f || !group) {
    // A screen shown at once after a fade-out must not stay invisible.
    if (group) group->alpha = 1.f;
    GetObject().SetActive(true);
    return;
  }
  group->GetObject().SetActive(true);
  // Starts from the current alpha, so a show that interrupts a fade-out continues from where it
  // stopped.
  fade_ = Tween::Float(
      *group, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, 1.f,
      duration);
  if (delay > 0.f) fade_.SetDelay(delay);
}

void ScreenBase::Hide(float duration, float delay) {
  // Set before the fade, so IsShowed is already false while the panel is still fading out.
  isShowed_ = false;
  CanvasGroup* group = Group();
  fade_.Kill();
  if (duration <= 0.f || !group) {
    GetObject().SetActive(false);
    return;
  }
  fade_ = Tween::Float(
              *group, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, 0.f,
              duration)
              .OnComplete([this] { GetObject().SetActive(false); });
  if (delay > 0.f) fade_.SetDelay(delay);
}

}  // namespace fl

/*
 * Turns pointer events and interactivity into a button state, and the state into a tint on the
 * target graphic. Pointer handlers and SetInteractable change flags and then call Refresh, which
 * derives the state with Evaluate and starts a transition only when it differs from the last one
 * shown.
 */
#include "engine/ui/ui_button.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace fl {

Color ColorBlock::ColorOf(SelectionState state) const {
  switch (state) {
    case SelectionState::Normal:
      return normalColor;
    case SelectionState::Highlighted:
      return highlightedColor;
    case SelectionState::Pressed:
      return pressedColor;
    case SelectionState::Selected:
      return selectedColor;
    case SelectionState::Disabled:
      return disabledColor;
  }
  return Color::White;
}

void UiButton::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // A press does not survive switching off; otherwise the button would show as pressed when
  // switched on again.
  if (!interactable_) pressed_ = false;
  // An inactive button needs no refresh here, because OnEnable evaluates the state afresh.
  if (IsActiveAndEnabled()) Refresh(false);
}

bool UiButton::IsInteractable() const {
  return interactable_ && CanvasGroup::EffectOn(GetObject()).interactable;
}

void UiButton::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Refresh(false);
}

void UiButton::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  Refresh(false);
}

void UiButton::OnPointerClick(const PointerEventData&) {
  // The release has already cleared pressed_ when a click arrives, so only interactivity is
  // checked.
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void UiButton::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void UiButton::OnEnable() {
  // Refresh would skip a state equal to the stored one, so the transition is called directly to
  // set the tint even for Normal.
  state_ = Evaluate();
  DoStateTransition(state_, true);
}

void UiButton::OnDisable() {
  pressed_ = false;
  state_ = SelectionState::Normal;
  DoStateTransition(state_, true);
}

// Canvas groups can switch interactivity at any time, so the state is checked every frame.
void UiButton::Update() {
  Refresh(false);
}

SelectionState UiButton::Evaluate() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void UiButton::Refresh(bool instant) {
  const SelectionState state = Evaluate();
  // Update comes here each frame; without this test the fade would restart every time and never
  // get to run its course.
  if (state == state_) return;
  state_ = state;
  DoStateTransition(state_, instant);
}

void UiButton::DoStateTransition(SelectionState state, bool instant) {
  if (!targetGraphic) return;
  const Color tint = colors.ColorOf(state);
  const float m = colors.colorMultiplier;
  // The multiplier scales alpha too: 0.5 with a multiplier of 2 becomes 1.
  targetGraphic->CrossFadeColor({tint.r * m, tint.g * m, tint.b * m, tint.a * m},
                                instant ? 0.f : colors.fadeDuration, true);
}

}  // namespace fl

#pragma once

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace fl {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The colours a button's graphic takes in each state, and how long it fades between them (real time).
struct ColorBlock {
  Color normalColor = Color::White;
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.f;
  float fadeDuration = 0.1f;

  // The state's colour; white for a state without one.
  Color ColorOf(SelectionState state) const;
};

// A clickable control: a press and release over it raise `onClick` while it is interactable (its own flag
// and every canvas group above it). Its target graphic fades to the colour of each state.
class UiButton : public Component, public PointerHandler {
 public:
  Graphic* targetGraphic = nullptr;
  ColorBlock colors;
  Event<> onClick;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, and not switched off by a canvas group.
  bool IsInteractable() const;
  SelectionState CurrentState() const { return state_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Shows the state: by default the target graphic fades to its colour (at once when `instant`).
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  SelectionState Evaluate() const;
  void Refresh(bool instant);

  bool interactable_ = true;
  bool pressed_ = false;
  SelectionState state_ = SelectionState::Normal;
};

}  // namespace fl

#pragma once

#include <array>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input_event.hpp"

namespace fl {

// The state of the primary pointer (mouse or first touch) and the debug keys for the current frame.
//
// Events arrive at any time (from the window, a replay or a test) and are queued; `BeginFrame` applies all
// queued events at the start of the next frame, so a frame sees every edge that happened since the last one.
// A press and a release within one frame both show as edges of that frame.
class Input {
 public:
  // Decides whether a press at this screen position belongs to the UI; the world then never sees it.
  using UiClaim = std::function<bool(const glm::vec2& screenPosition)>;
  // Called with each event as it is applied to a frame (recording).
  using EventObserver = std::function<void(const InputEvent&)>;

  void Queue(const InputEvent& event) { queued_.push_back(event); }
  // Applies the queued events to a new frame.
  void BeginFrame();

  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  void SetUiClaim(UiClaim claim) { uiClaim_ = std::move(claim); }
  void SetEventObserver(EventObserver observer) { observer_ = std::move(observer); }

  // Raw pointer state, UI presses included.
  bool PointerPressedThisFrame() const { return pressed_; }
  bool PointerReleasedThisFrame() const { return released_; }
  bool PointerHeld() const { return held_; }
  const glm::vec2& PointerPosition() const { return position_; }
  // The pointer position in viewport units: 0..1 across the screen, origin bottom left.
  glm::vec2 PointerViewportPosition() const;
  // True while the current press started on the UI.
  bool PointerOnUi() const { return pressOnUi_; }

  // What the world (merge field, fatality slider) sees: nothing of a press that the UI claimed.
  bool WorldPointerPressedThisFrame() const { return pressed_ && !pressOnUi_; }
  bool WorldPointerReleasedThisFrame() const { return released_ && !pressOnUi_; }
  bool WorldPointerHeld() const { return held_ && !pressOnUi_; }

  bool KeyPressedThisFrame(Key key) const { return KeyState(key).pressed; }
  bool KeyReleasedThisFrame(Key key) const { return KeyState(key).released; }
  bool KeyHeld(Key key) const { return KeyState(key).held; }

 private:
  struct KeyFlags {
    bool pressed = false;
    bool released = false;
    bool held = false;
  };
  static constexpr std::size_t kKeySlots = 288;

  void Apply(const InputEvent& event);
  const KeyFlags& KeyState(Key key) const;

  std::vector<InputEvent> queued_;
  std::vector<InputEvent> applying_;
  UiClaim uiClaim_;
  EventObserver observer_;
  int screenWidth_ = 540;
  int screenHeight_ = 960;
  glm::vec2 position_{0.f};
  bool pressed_ = false;
  bool released_ = false;
  bool held_ = false;
  bool pressOnUi_ = false;
  std::array<KeyFlags, kKeySlots> keys_{};
};

}  // namespace fl

/*
 * Turns queued input events into pointer and key state for one frame. BeginFrame clears the last
 * frame's edges and applies the events in the order they arrived, while held states carry over.
 */
#include "engine/input/input.hpp"

namespace fl {

void Input::BeginFrame() {
  pressed_ = false;
  released_ = false;
  // A press claimed by the UI stays the UI's until the frame after its release.
  if (!held_) pressOnUi_ = false;
  for (KeyFlags& key : keys_) key.pressed = key.released = false;
  // An event queued while these are being applied lands in the other list and waits for the next
  // frame.
  applying_.swap(queued_);
  for (const InputEvent& event : applying_) Apply(event);
  applying_.clear();
}

void Input::SetScreenSize(int width, int height) {
  // At least 1, because PointerViewportPosition divides by both sizes.
  screenWidth_ = width > 0 ? width : 1;
  screenHeight_ = height > 0 ? height : 1;
}

glm::vec2 Input::PointerViewportPosition() const {
  return {position_.x / static_cast<float>(screenWidth_), position_.y / static_cast<float>(screenHeight_)};
}

void Input::Apply(const InputEvent& event) {
  // The observer also sees events that change nothing below, such as a second press.
  if (observer_) observer_(event);
  switch (event.kind) {
    case InputEvent::Kind::PointerDown:
      position_ = {event.x, event.y};
      if (held_) break;  // a second button or finger is not the primary pointer
      held_ = true;
      pressed_ = true;
      pressOnUi_ = uiClaim_ && uiClaim_(position_);
      break;
    case InputEvent::Kind::PointerUp:
      position_ = {event.x, event.y};
      if (!held_) break;
      held_ = false;
      released_ = true;
      break;
    case InputEvent::Kind::PointerMove:
      position_ = {event.x, event.y};
      break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: {
      const auto slot = static_cast<std::size_t>(event.key);
      // Slot 0 is Key::Unknown. A negative key becomes a huge unsigned number and fails the upper
      // bound.
      if (slot == 0 || slot >= kKeySlots) break;
      KeyFlags& key = keys_[slot];
      // A repeated KeyDown of a held key gives no new edge.
      if (event.kind == InputEvent::Kind::KeyDown && !key.held) {
        key.held = true;
        key.pressed = true;
      } else if (event.kind == InputEvent::Kind::KeyUp && key.held) {
        key.held = false;
        key.released = true;
      }
      break;
    }
  }
}

const Input::KeyFlags& Input::KeyState(Key key) const {
  static const KeyFlags kNone;
  const auto slot = static_cast<std::size_t>(key);
  return slot > 0 && slot < kKeySlots ? keys_[slot] : kNone;
}

}  // namespace fl

/*
 * Feeds pointer events and an optional key into the same Press and Release, which post the fight
 * input on the bus and swap the sprite. No pressed state is kept, so a release without a press
 * still posts the end of a block.
 */
#include "game/ui/player_input_button.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl {

namespace {
template <class T>
void Post(T message) {
  if (GameLevel* level = GameLevel::Instance()) level->MessagesBus().Publish(std::move(message));
}
}  // namespace

void PlayerInputButton::OnPointerDown(const PointerEventData&) {
  Press();
}

void PlayerInputButton::OnPointerUp(const PointerEventData&) {
  Release();
}

void PlayerInputButton::Update() {
  if (key == Key::Unknown) return;
  const Input* input = GetScene().Systems().TryResolve<Input>();
  if (!input) return;
  // Two separate checks, press first: a key tapped within one frame still posts both, in order.
  if (input->KeyPressedThisFrame(key)) Press();
  if (input->KeyReleasedThisFrame(key)) Release();
}

void PlayerInputButton::OnDisable() {
  Release();
}

void PlayerInputButton::Press() {
  if (attackButton) {
    Post(PlayerInputAttack{});
  } else {
    Post(PlayerInputBlock{true});
  }
  if (image && pressedSprite) image->SetSprite(pressedSprite);
}

void PlayerInputButton::Release() {
  // An attack is complete at the press, so only a block has an end to post.
  if (!attackButton) Post(PlayerInputBlock{false});
  if (image && normalSprite) image->SetSprite(normalSprite);
}

}  // namespace fl

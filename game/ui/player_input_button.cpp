#include "game/ui/player_input_button.hpp"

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
  if (attackButton) {
    Post(PlayerInputAttack{});
  } else {
    Post(PlayerInputBlock{true});
  }
  if (image && pressedSprite) image->SetSprite(pressedSprite);
}

void PlayerInputButton::OnPointerUp(const PointerEventData&) {
  Release();
}

void PlayerInputButton::OnDisable() {
  Release();
}

void PlayerInputButton::Release() {
  if (!attackButton) Post(PlayerInputBlock{false});
  if (image && normalSprite) image->SetSprite(normalSprite);
}

}  // namespace fl

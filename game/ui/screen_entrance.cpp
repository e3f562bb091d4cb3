/*
 * Activates a screen and, if an entrance player is given, rewinds its clip states to time 0 at
 * speed 1 before playing.
 */
#include "game/ui/screen_entrance.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/clip_player.hpp"

namespace fl {

void ShowWithEntrance(Object& screen, ClipPlayer* entrance) {
  screen.SetActive(true);
  if (!entrance) return;
  for (ClipPlayer::State& state : entrance->States()) {
    state.time = 0.f;
    state.speed = 1.f;
  }
  entrance->Play();
}

}  // namespace fl

/*
 * Connects the fight panel and the stage bar to their events, then hides the panel until a fight
 * starts.
 */
#include "game/ui/fighting_screen.hpp"

#include "engine/scene/object.hpp"
#include "game/ui/fighting_controls.hpp"
#include "game/ui/level_progress_display.hpp"

namespace fl {

void FightingScreen::Init() {
  if (fightingControls) {
    fightingControls->Init();
    fightingControls->GetObject().SetActive(false);
  }
  if (progressDisplay) progressDisplay->SubscribeOnEvents();
}

}  // namespace fl

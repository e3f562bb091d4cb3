#pragma once

#include "engine/scene/component.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/core/messages/reward_messages.hpp"

namespace fl {

class ObjectTemplate;
class ScreenBase;
class Transform;

// Switches the main screens with the level: menus at start, the fight screen during a level, the
// level-complete screen at its end, and back to the menus. Screens not built yet are left out. Every
// character that spawns gets a health bar from `healthBarTemplate` under `healthBarsRoot`.
class UiService : public Component {
 public:
  static constexpr float kFightScreenFade = 0.25f;

  ScreenBase* mainMenuScreen = nullptr;
  ScreenBase* bottomMenuScreen = nullptr;
  ScreenBase* fightScreen = nullptr;
  ScreenBase* levelCompleteScreen = nullptr;
  ScreenBase* moneyDisplayScreen = nullptr;
  ScreenBase* revivePopupScreen = nullptr;
  ScreenBase* rateUsScreen = nullptr;
  const ObjectTemplate* healthBarTemplate = nullptr;
  Transform* healthBarsRoot = nullptr;

 protected:
  void Awake() override;

 private:
  void OnLevelStarted(const GameMessages::LevelStartedNotification&);
  void OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished&);
  void OnReturnToMenu(const GameMessages::ReturnToMenuIntention&);
  void OnRequestFatality(const GameMessages::RequestFatality&);
  void OnPlayerReviveRequest(const GameMessages::PlayerReviveRequest& request);
  void OnReviewRequest(const GameMessages::ReviewRequest& request);
  void OnCharacterSpawned(const GameMessages::CharacterSpawned& message);
};

}  // namespace fl

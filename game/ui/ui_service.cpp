/*
 * Moves the UI between menu, fight and result screens in answer to messages on the level's bus.
 * Awake subscribes the handlers, initialises the five main screens and sets up the starting
 * picture; after that each handler touches only the screens its message concerns. The helpers skip
 * null screens, so a scene may leave them unset. Spawned characters are handled apart from the
 * screens.
 */
#include "game/ui/ui_service.hpp"

#include <stdexcept>

#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "game/core/game_level.hpp"
#include "game/ui/health_bar.hpp"
#include "game/ui/screen_base.hpp"

namespace fl {

namespace {

// Default for both timing arguments of a screen; only the fight screen's opening passes another
// duration.
constexpr float kAtOnce = -1.f;

void Show(ScreenBase* screen, float duration = kAtOnce) {
  if (screen) screen->Show(duration, kAtOnce);
}

void Hide(ScreenBase* screen) {
  if (screen) screen->Hide(kAtOnce, kAtOnce);
}

void Init(ScreenBase* screen) {
  if (screen) screen->Init();
}

}  // namespace

// Without a GameLevel instance the screens are still prepared, but no message reaches the
// handlers. Each Init comes before the first Show or Hide of the same screen.
void UiService::Awake() {
  if (GameLevel* level = GameLevel::Instance()) {
    MessageBus& bus = level->MessagesBus();
    bus.Subscribe<GameMessages::LevelStartedNotification>(this, &UiService::OnLevelStarted);
    bus.Subscribe<GameMessages::LevelProcessingFinished>(this, &UiService::OnLevelProcessingFinished);
    bus.Subscribe<GameMessages::ReturnToMenuIntention>(this, &UiService::OnReturnToMenu);
    bus.Subscribe<GameMessages::RequestFatality>(this, &UiService::OnRequestFatality);
    bus.Subscribe<GameMessages::PlayerReviveRequest>(this, &UiService::OnPlayerReviveRequest);
    bus.Subscribe<GameMessages::ReviewRequest>(this, &UiService::OnReviewRequest);
    bus.Subscribe<GameMessages::CharacterSpawned>(this, &UiService::OnCharacterSpawned);
  }
  Init(mainMenuScreen);
  Init(fightScreen);
  Init(levelCompleteScreen);
  Init(moneyDisplayScreen);
  Init(bottomMenuScreen);
  // The start set is shown while the scene awakes: a level that starts as soon as the services start (a new
  // player goes straight into level 0) must find it in place to hide it.
  Show(mainMenuScreen);
  Show(bottomMenuScreen);
  Show(moneyDisplayScreen);
  Hide(fightScreen);
  Hide(levelCompleteScreen);
}

// The money display is left alone here and in the other handlers, so it stays as Awake set it.
void UiService::OnLevelStarted(const GameMessages::LevelStartedNotification&) {
  Hide(mainMenuScreen);
  Hide(bottomMenuScreen);
  Show(fightScreen, kFightScreenFade);
}

void UiService::OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished&) {
  Hide(fightScreen);
  Show(levelCompleteScreen);
}

void UiService::OnReturnToMenu(const GameMessages::ReturnToMenuIntention&) {
  Hide(levelCompleteScreen);
  Show(mainMenuScreen);
  Show(bottomMenuScreen);
}

// Takes the fight screen away before the level is processed; OnLevelProcessingFinished then hides
// it a second time, so Hide can reach a screen that is already hidden.
void UiService::OnRequestFatality(const GameMessages::RequestFatality&) {
  Hide(fightScreen);
}

void UiService::OnPlayerReviveRequest(const GameMessages::PlayerReviveRequest& request) {
  if (request.Status == GameMessages::PlayerReviveRequest::ReviveRequestStatus::OFFERED)
    Show(revivePopupScreen);
}

// A status other than these three leaves the popup as it is.
void UiService::OnReviewRequest(const GameMessages::ReviewRequest& request) {
  using Status = GameMessages::ReviewRequest::RequestStatus;
  if (request.Status == Status::REQUESTED) {
    Show(rateUsScreen);
  } else if (request.Status == Status::ACCEPTED || request.Status == Status::DECLINED) {
    Hide(rateUsScreen);
  }
}

// A message without a character, or a service without a template, builds nothing.
void UiService::OnCharacterSpawned(const GameMessages::CharacterSpawned& message) {
  if (!message.Character || !healthBarTemplate) return;
  Object& built = GetScene().Instantiate(*healthBarTemplate, healthBarsRoot);
  HealthBar* bar = built.GetComponent<HealthBar>();
  if (!bar) {
    GetScene().Destroy(built);
    throw std::runtime_error("UiService: the health bar template \"" + built.Name() +
                             "\" has no HealthBar component");
  }
  bar->Initialize(*message.Character);
}

}  // namespace fl

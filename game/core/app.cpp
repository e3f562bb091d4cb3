/*
 * Starts the services' side of the game, loads the gameplay scene and copies remote values into
 * the global settings. Being bound in the scene's systems is the signal that ties the steps
 * together: the advertising handler binds the app, Of and Instance find it from then on, and the
 * loading routine lets the new scene activate only while this app is the bound one. Remote updates
 * arrive separately through the analytics event, and each setting is handled in its own guarded
 * block.
 */
#include "game/core/app.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/application.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time_systems.hpp"
#include "game/core/global_settings.hpp"
#include "game/core/integer_text.hpp"

namespace fl {

namespace {

// Runs one block of the remote-configuration update; a failure is logged and the next block still runs.
template <class Block>
void Guarded(Block&& block) {
  // Catches only exceptions derived from std::exception; others pass through and end the whole
  // update.
  try {
    block();
  } catch (const std::exception& failure) {
    log::Exception(failure);
  }
}

int ParseOrThrow(const std::string& key, const std::string& text) {
  if (auto value = TryParseInt(text)) return *value;
  throw std::invalid_argument("remote value " + key + " is not an integer: '" + text + "'");
}

std::string OrNull(const std::string& text) {
  return text.empty() ? "null" : text;
}

// A remote value outside the range it means anything in is held at the nearest end of it, and said so.
template <class Number>
Number InRange(const std::string& what, Number value, Number min, Number max) {
  // Both ends are allowed: with 0 to 100, 100 stays as it is, while 150 becomes 100 and logs a
  // warning.
  const Number held = std::clamp(value, min, max);
  if (held != value) {
    log::Warning(
        Format("Remote value {0} = {1} is outside {2} to {3}; {4} is used", what, value, min, max, held));
  }
  return held;
}

constexpr int kMaxChancePercent = 100;

}  // namespace

App* App::Instance() {
  Scene* scene = Scene::Current();
  return scene ? Of(*scene) : nullptr;
}

App* App::Of(Scene& scene) {
  return scene.Systems().TryResolve<App>();
}

void App::Start() {
  GetScene().KeepAcrossLoads(GetObject());
  // A second boot scene's app gives way to the one already running.
  if (App* running = Of(GetScene()); running && running != this) {
    // The app bound earlier is the one removed here, and this one carries on. Unbinding first
    // makes Of stop returning the old app, so the new one can bind itself in
    // OnAdvertisingInitialized.
    GetScene().Systems().Unbind<App>(*running);
    GetScene().Destroy(running->GetObject());
  }
  advertising_ = &GetScene().Systems().Resolve<AdvertisingService>();
  analytics_ = &GetScene().Systems().Resolve<AnalyticsService>();
  analytics_->RemoteConfigUpdated.Add(this, &App::OnRemoteConfigsUpdatedEvent);
  // If the service is already initialised the handler is called directly rather than waiting for
  // an event that has already passed.
  if (advertising_->IsInitialized()) {
    OnAdvertisingInitialized();
  } else {
    advertising_->Initialized.Add(this, &App::OnAdvertisingInitialized);
  }
  StartRoutine(*this, LoadGameplayScene());
}

void App::OnDestroy() {
  // Both pointers stay null until Start has run, so an app destroyed before that has nothing to
  // remove.
  if (analytics_) analytics_->RemoteConfigUpdated.Remove(this, &App::OnRemoteConfigsUpdatedEvent);
  if (advertising_) advertising_->Initialized.Remove(this, &App::OnAdvertisingInitialized);
  GetScene().Systems().Unbind<App>(*this);
}

void App::OnAdvertisingInitialized() {
  // The check keeps a repeated call from binding the same app twice.
  if (Of(GetScene()) != this) GetScene().Systems().Bind<App>(*this);
  Application::SetTargetFrameRate(kTargetFrameRate);
}

Routine App::LoadGameplayScene() {
  auto load = GetScene().LoadAsync(kGameplaySceneIndex);
  // Held back before the first wait, so a fast load cannot activate the scene ahead of the
  // advertising service.
  load->allowSceneActivation = false;
  while (!load->IsDone()) {
    // Evaluated again every frame, so activation is allowed on the first pass after the app is
    // bound. Until then the loop keeps waiting, however far the load has come.
    load->allowSceneActivation = Of(GetScene()) == this;
    co_await NextFrame();
  }
}

// Start must have run first, since analytics_ is used without a check in every block.
void App::OnRemoteConfigsUpdatedEvent() {
  Guarded([&] {
    log::Debug("Remote config updated. Content: " + analytics_->ConfigText());
    log::Debug("Remote config updated...");
  });
  Guarded([&] {
    log::Debug("Get ab testing id: " + OrNull(analytics_->AbTestId()) +
               ", ab testing variant id: " + OrNull(analytics_->AbVariantId()));
  });
  Guarded([&] {
    const std::string text = analytics_->GetRemoteValue(GlobalSettings::FATALITY_TYPE_KEY, "-1");
    // The fallback of -1 fails the test, so a missing value leaves the current variant alone.
    if (auto value = TryParseInt(text); value && *value >= 0) GlobalSettings::SetFatalityVariantIndex(*value);
  });
  Guarded([&] {
    const std::string text = analytics_->GetRemoteValue(GlobalSettings::FATALITY_CHANCE_KEY, "33");
    // The limit is applied to the whole percent before the division: 33 gives 0.33, and 250 is
    // held at 100 and gives 1.
    if (auto value = TryParseInt(text)) {
      const int percent = InRange(GlobalSettings::FATALITY_CHANCE_KEY, *value, 0, kMaxChancePercent);
      GlobalSettings::SetFatalityChance(static_cast<float>(percent) / 100.f);
    }
  });
  Guarded([&] {
    const std::string text = analytics_->GetRemoteValue(GlobalSettings::FATALITY_BOSS, "1");
    if (auto value = TryParseInt(text)) GlobalSettings::SetFatalityOnBosses(*value > 0);
  });
  Guarded([&] {
    const std::string text = analytics_->GetRemoteValue(GlobalSettings::DIFFICULTY_VALUE_KEY, "0,0");
    const auto comma = text.find(',');
    // Exactly one comma is needed; "5" and "1,2,3" both leave the factors unchanged.
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return;
    // Both halves are parsed before either factor is set, so a bad second half changes neither.
    // The numbers are percentages added to 1: "20,50" gives 1.2 for health and 1.5 for strength,
    // before the limits apply.
    const int health = ParseOrThrow(GlobalSettings::DIFFICULTY_VALUE_KEY, text.substr(0, comma));
    const int strength = ParseOrThrow(GlobalSettings::DIFFICULTY_VALUE_KEY, text.substr(comma + 1));
    const std::string key = GlobalSettings::DIFFICULTY_VALUE_KEY;
    GlobalSettings::SetEnemiesHealthFactor(
        InRange(key + " health factor", static_cast<float>(health) / 100.f + 1.f,
                GlobalSettings::kMinEnemyFactor, GlobalSettings::kMaxEnemyFactor));
    GlobalSettings::SetEnemiesStrengthFactor(
        InRange(key + " strength factor", static_cast<float>(strength) / 100.f + 1.f,
                GlobalSettings::kMinEnemyFactor, GlobalSettings::kMaxEnemyFactor));
  });
  Guarded([&] {
    // Only before the first level is won: a player keeps the first variant assigned, for good.
    if (GlobalSettings::Store().GetInt("CurrentLv", 0) > 0) return;
    const int value = ParseOrThrow(GlobalSettings::AB_VALUE_KEY,
                                   analytics_->GetRemoteValue(GlobalSettings::AB_VALUE_KEY, "-1"));
    // A stored index below 0 counts as unassigned, so a later remote value cannot replace one
    // already set. The fallback of -1 assigns nothing.
    if (value >= 0 && GlobalSettings::ABVariantIndex() < 0) GlobalSettings::SetABVariantIndex(value);
  });
}

}  // namespace fl

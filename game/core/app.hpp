#pragma once

#include "engine/scene/component.hpp"
#include "engine/services/advertising_service.hpp"
#include "engine/services/analytics_service.hpp"
#include "engine/time/routine.hpp"

namespace fl {

// The application object of the boot scene. It survives scene loads, copies the remote configuration into
// the global settings, and loads the gameplay scene, which becomes active only once the advertising service
// reports that it is initialised.
class App : public Component {
 public:
  static constexpr int kGameplaySceneIndex = 1;
  static constexpr int kTargetFrameRate = 60;

  // The application object of the current scene (Scene::Current()): it is bound in the scene's systems, as
  // it outlives scene loads, once the advertising service reported its initialisation. nullptr before.
  static App* Instance();
  // The same for `scene`.
  static App* Of(Scene& scene);
  static bool IsIntegrationsInited() { return Instance() != nullptr; }

  // Copies the remote values into the global settings; each value is applied on its own, so one that does not
  // parse leaves the others in force.
  void OnRemoteConfigsUpdatedEvent();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnAdvertisingInitialized();
  Routine LoadGameplayScene();

  AdvertisingService* advertising_ = nullptr;
  AnalyticsService* analytics_ = nullptr;
};

}  // namespace fl

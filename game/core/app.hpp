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

  // The live application object; set when the advertising service reports its initialisation.
  static App* Instance() { return instance_; }
  static bool IsIntegrationsInited() { return integrationsInited_; }

  // Copies the remote values into the global settings; each value is applied on its own, so one that does not
  // parse leaves the others in force.
  void OnRemoteConfigsUpdatedEvent();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnAdvertisingInitialized();
  Routine LoadGameplayScene();

  static inline App* instance_ = nullptr;
  static inline bool integrationsInited_ = false;

  AdvertisingService* advertising_ = nullptr;
  AnalyticsService* analytics_ = nullptr;
};

}  // namespace fl

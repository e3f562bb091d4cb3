#pragma once

#include "engine/scene/installer.hpp"

namespace fl {

// The gameplay scene's installer of the level. The level binds itself when it is added; this makes a
// gameplay scene without one fail while it loads, before any component looks for the bus.
class GameLevelInstaller : public Installer {
 public:
  // Throws di::BindingError when the scene has no GameLevel.
  void InstallBindings(di::Container& container) override;
};

}  // namespace fl

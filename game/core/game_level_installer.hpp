#pragma once

#include "engine/scene/installer.hpp"

namespace fl {

// Binds the level's services, each the single instance found in the gameplay scene (inactive ones included).
// Services join the list as their subsystems are built.
class GameLevelInstaller : public Installer {
 public:
  void InstallBindings(di::Container& container) override;
};

}  // namespace fl

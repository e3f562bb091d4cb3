#pragma once

#include "engine/scene/installer.hpp"

namespace fl {

// Binds the level services and the stage processors, each the single instance found in the gameplay scene
// (inactive ones included). Throws di::BindingError when one is missing.
class LevelsInstaller : public Installer {
 public:
  void InstallBindings(di::Container& container) override;
};

}  // namespace fl

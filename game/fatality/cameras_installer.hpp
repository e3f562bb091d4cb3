#pragma once

#include "engine/scene/installer.hpp"

namespace fl {

// Binds the scene's CamerasBindings in the service container when the scene loads.
class CamerasInstaller : public Installer {
 public:
  // Throws di::BindingError when the scene has no CamerasBindings.
  void InstallBindings(di::Container& container) override;
};

}  // namespace fl

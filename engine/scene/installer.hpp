#pragma once

#include "engine/di/container.hpp"
#include "engine/scene/component.hpp"

namespace fl {

// A scene component that fills the service container when its scene loads: installers run in scene order,
// after every object of the scene exists and before any of them is awoken, so components can take their
// references in Awake.
class Installer : public Component {
 public:
  virtual void InstallBindings(di::Container& container) = 0;
};

}  // namespace fl

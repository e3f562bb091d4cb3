#pragma once

#include "engine/scene/installer.hpp"

namespace fl {

class ElementsProgression;

// Binds the merge subsystem's services: the element progression (the asset and, for the level code, its
// port reading the preference store), the items factory (also as the level code's factory and lootbox
// spawner), the recipes database and the merged-items record, each the single one found in the scene.
class MergeInstaller : public Installer {
 public:
  const ElementsProgression* elementsProgression = nullptr;

  // Throws di::BindingError when elementsProgression is not set or a service is missing from the scene.
  void InstallBindings(di::Container& container) override;
};

}  // namespace fl

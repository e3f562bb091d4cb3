#pragma once

#include "engine/scene/installer.hpp"

namespace fl {

// Binds the combat subsystem's services: the enemy builder, also as the fight stage's IEnemyBuilder, the
// single one found in the scene.
class CombatInstaller : public Installer {
 public:
  // Throws di::BindingError when the scene has no EnemyBuilder.
  void InstallBindings(di::Container& container) override;
};

}  // namespace fl

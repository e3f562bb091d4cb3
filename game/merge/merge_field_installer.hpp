#pragma once

#include "engine/scene/installer.hpp"

namespace fl {

// Binds the scene's merge field, also as the level code's merge field. Throws di::BindingError when the
// scene has none.
class MergeFieldInstaller : public Installer {
 public:
  void InstallBindings(di::Container& container) override;
};

}  // namespace fl

/*
 * Puts the scene's camera bindings into the service container, so that components can resolve
 * them.
 */
#include "game/fatality/cameras_installer.hpp"

#include "engine/scene/scene_bindings.hpp"
#include "game/fatality/cameras_bindings.hpp"

namespace fl {

void CamerasInstaller::InstallBindings(di::Container& container) {
  BindFromScene<CamerasBindings>(container, GetScene());
}

}  // namespace fl

/*
 * Registers one scene object under two types, so lookups by concrete class and by interface reach
 * the same merge field.
 */
#include "game/merge/merge_field_installer.hpp"

#include "engine/scene/scene_bindings.hpp"
#include "game/merge/merge_field.hpp"

namespace fl {

void MergeFieldInstaller::InstallBindings(di::Container& container) {
  MergeField& field = BindFromScene<MergeField>(container, GetScene());
  container.Bind<IMergeField>(field);
}

}  // namespace fl

#pragma once

#include "engine/assets/asset_ref.hpp"
#include "engine/scene/installer.hpp"
#include "game/items/items_database.hpp"

namespace fl {

// Binds the gameplay scene's configuration assets and the player's inventory, loaded from the preference
// store (bound in the scene's systems; a WallClock there is used for backup stamps, else the system clock).
class PresetsInstaller : public Installer {
 public:
  // Editor field: the game's items database (the asset named ItemsDatabase::kResourceName).
  assets::AssetRef<ItemsDatabase> itemsDatabase;

  // Throws di::BindingError when itemsDatabase is not set or no PreferenceStore is bound.
  void InstallBindings(di::Container& container) override;
};

}  // namespace fl

/*
 * Binds the items database, then builds, loads and binds the player's inventory, which needs that
 * database.
 */
#include "game/items/presets_installer.hpp"

#include <memory>

#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/items/inventory.hpp"

namespace fl {

void PresetsInstaller::InstallBindings(di::Container& container) {
  if (!itemsDatabase) throw di::BindingError("PresetsInstaller: itemsDatabase is not set");
  // The container hands out mutable references; the database offers nothing but const reads.
  auto& database = const_cast<ItemsDatabase&>(*itemsDatabase);
  container.Bind<ItemsDatabase>(database);

  di::Container& systems = GetScene().Systems();
  // Static, so the fallback clock outlives this call along with the inventory.
  static const SystemWallClock systemClock;
  const WallClock* clock = systems.TryResolve<WallClock>();
  auto inventory =
      std::make_unique<Inventory>(systems.Resolve<PreferenceStore>(), clock ? *clock : systemClock);
  // The database goes in before Load, and binding comes last, so the container receives an
  // inventory that is already loaded.
  inventory->InjectItemsDatabase(database);
  inventory->Load();
  container.BindOwned(std::move(inventory));
}

}  // namespace fl

/*
 * Wires the merge services into a container. Components found in the scene are bound by concrete
 * type and, where the level code needs them, again under their interfaces; the two ports are
 * adapters built here and owned by the container.
 */
#include "game/merge/merge_installer.hpp"

#include <memory>

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_bindings.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/merge/elements_progression_port.hpp"
#include "game/merge/items_factory.hpp"
#include "game/merge/not_used_item_save_service.hpp"
#include "game/merge/receipts_database.hpp"
#include "game/merge/recipe_book_port.hpp"

namespace fl {

void MergeInstaller::InstallBindings(di::Container& container) {
  // Checked before the dereference below, so an unset asset throws before anything is bound.
  if (!elementsProgression) throw di::BindingError("MergeInstaller: elementsProgression is not set");
  // The container hands out mutable references; the progression offers nothing but const reads.
  auto& progression = const_cast<ElementsProgression&>(*elementsProgression);
  container.Bind<ElementsProgression>(progression);
  PreferenceStore& store = GetScene().Systems().Resolve<PreferenceStore>();
  container.Bind<IElementsProgression>(
      container.BindOwned(std::make_unique<ElementsProgressionPort>(progression, store)));

  ItemsFactory& factory = BindFromScene<ItemsFactory>(container, GetScene());
  container.Bind<IItemsFactory>(factory);
  container.Bind<ILootboxSpawner>(factory);
  ReceiptsDatabase& receipts = BindFromScene<ReceiptsDatabase>(container, GetScene());
  // The port keeps only a reference to the database, so the scene component has to outlive it.
  container.Bind<IRecipeBook>(container.BindOwned(std::make_unique<RecipeBookPort>(receipts)));
  BindFromScene<NotUsedItemSaveService>(container, GetScene());
}

}  // namespace fl

#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/templates.hpp"
#include "engine/storage/preference_store.hpp"
#include "game/levels/level_ports.hpp"
#include "game/merge/items_pair.hpp"

namespace fl {

class ElementsProgression;
class ItemCraft;
class LevelRandom;
class Lootbox;
class ReceiptsDatabase;

// Creates merge item objects and lootboxes, and draws the random item sets and pairs that levels, enemies
// and lootboxes hand out. Every draw comes from the generator the caller passes, so a level repeats.
class ItemsFactory : public Component, public IItemsFactory, public ILootboxSpawner {
 public:
  struct SpawnItemsChance {
    int count = 1;
    float chance = 0.33f;
  };
  using ItemList = std::vector<const ItemObject*>;

  // How many recipes a random item set draws.
  std::vector<SpawnItemsChance> spawnItemsChances;
  // How many lootboxes a fight drops.
  std::vector<SpawnItemsChance> spawnLootboxesChances;
  const ObjectTemplate* lootboxTemplate = nullptr;
  // World rotation of every spawned item and lootbox (Euler degrees).
  glm::vec3 itemsSpawnedRotation{0.f};
  const ElementsProgression* elementsProgression = nullptr;

  // Throws std::logic_error for a template whose root has no ItemCraft.
  std::vector<ItemCraft*> SpawnItems(const ItemList& items, const glm::vec3& position);
  // None for a count of 0 or less. Throws std::logic_error without a lootbox template.
  std::vector<Lootbox*> SpawnLootboxes(int count, const glm::vec3& position);
  std::vector<ILootbox*> SpawnLootboxes(int count) override;
  Lootbox& SpawnLootbox(const ItemsPair* itemsPair);
  Object& CreateItemObject(const ItemObject& item) override;

  int GetRandomItemsCount(LevelRandom& rnd) const { return GetRandomCount(rnd, spawnItemsChances); }
  int GetRandomLootboxesCount(LevelRandom& rnd) override {
    return GetRandomCount(rnd, spawnLootboxesChances);
  }
  // Walks the chances with a running sum; 1 when the draw falls past them all.
  static int GetRandomCount(LevelRandom& rnd, const std::vector<SpawnItemsChance>& chances);

  // Elements holding the ingredient pairs of randomly drawn basic recipes, favouring recipes with an element
  // the player has not used yet.
  ItemList GenerateRandomItems(LevelRandom& rnd) override;
  // Two available elements, the second one merging with the first when possible. Throws std::logic_error
  // when no element is available.
  ItemsPair GenerateRandomItemsPair(LevelRandom& rnd);
  // Two available elements that merge with something on the field when possible.
  ItemsPair GenerateItemsPairConsideringInventory(LevelRandom& rnd, const ItemList& inventory);

 private:
  ReceiptsDatabase& Receipts() const;
  PreferenceStore& Store() const;
  ItemList AvailableElements() const;
  Object& Instantiate(const ObjectTemplate& source, const glm::vec3& position);
  const ObjectTemplate& LootboxTemplate() const;
  // The Lootbox at the new object's root; the object is destroyed and std::logic_error thrown without one.
  Lootbox& LootboxOf(Object& object);
};

}  // namespace fl

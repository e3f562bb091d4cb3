/*
 * Turns item kinds and the lootbox template into scene objects, and draws random item sets and
 * pairs. Spawning looks for the expected component at the root of the new object and hands that
 * component back. Drawing works on kinds alone: the set comes from the ingredients of basic
 * recipes, while the pair methods try candidates until the receipts database reports a possible
 * merge or the attempts run out. The sequence of generator calls decides the outcome, so adding,
 * removing or reordering a draw changes what the same generator state yields.
 */
#include "game/merge/items_factory.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/level_random.hpp"
#include "game/merge/elements_progression.hpp"
#include "game/merge/item_craft.hpp"
#include "game/merge/lootbox.hpp"
#include "game/merge/receipts_database.hpp"

namespace fl {

namespace {

// Bounds each search, so a field that nothing can merge with ends in the fallback draw instead of
// an endless loop.
constexpr int kPairAttempts = 99;
constexpr const char* kBadGeneration = "Bad generation result.";

// A uniform index below k − 1 (0 for a single element): the last available element is never drawn.
const ItemObject* DrawBelowLast(LevelRandom& rnd, const std::vector<const ItemObject*>& from, int k) {
  // k is the size of the full list even when `from` is the shorter list made by Without. With k =
  // 5 the index is 0 to 3: that leaves out the last of five elements but covers a list of four
  // completely.
  const int index = rnd.Next(k - 1);
  return from.at(static_cast<std::size_t>(index));
}

std::vector<const ItemObject*> Without(const std::vector<const ItemObject*>& all, const ItemObject* item) {
  std::vector<const ItemObject*> others;
  for (const ItemObject* candidate : all) {
    if (candidate != item) others.push_back(candidate);
  }
  return others;
}

}  // namespace

ReceiptsDatabase& ItemsFactory::Receipts() const {
  ReceiptsDatabase* receipts = ReceiptsDatabase::Of(GetScene());
  if (!receipts) throw std::logic_error("ItemsFactory: the scene has no ReceiptsDatabase");
  return *receipts;
}

PreferenceStore& ItemsFactory::Store() const {
  return GetScene().Systems().Resolve<PreferenceStore>();
}

// The result has at least one entry, so the callers' k is 1 or more and a first element exists to
// draw.
ItemsFactory::ItemList ItemsFactory::AvailableElements() const {
  if (!elementsProgression) throw std::logic_error("ItemsFactory: elementsProgression is not set");
  ItemList all = elementsProgression->GetAllAvailableObjects(Store());
  if (all.empty()) throw std::logic_error("ItemsFactory: no element is available");
  return all;
}

Object& ItemsFactory::Instantiate(const ObjectTemplate& source, const glm::vec3& position) {
  return GetScene().Instantiate(source, position, math::FromEuler(itemsSpawnedRotation));
}

std::vector<ItemCraft*> ItemsFactory::SpawnItems(const ItemList& items, const glm::vec3& position) {
  std::vector<ItemCraft*> spawned;
  for (const ItemObject* item : items) {
    if (!item || !item->itemTemplate)
      throw std::logic_error("ItemsFactory: an item to spawn has no template");
    Object& object = Instantiate(*item->itemTemplate, position);
    auto* craft = object.GetComponent<ItemCraft>();
    if (!craft) {
      // The object is already in the scene at this point and has to be removed before the throw,
      // or it would stay there without an owner.
      GetScene().Destroy(object);
      throw std::logic_error("ItemsFactory: the template of \"" + item->name +
                             "\" has no ItemCraft at its root");
    }
    spawned.push_back(craft);
  }
  return spawned;
}

Object& ItemsFactory::CreateItemObject(const ItemObject& item) {
  // SpawnItems either throws or returns one entry for each item, so front() is valid for this list
  // of one.
  return SpawnItems({&item}, glm::vec3(0.f)).front()->GetObject();
}

const ObjectTemplate& ItemsFactory::LootboxTemplate() const {
  if (!lootboxTemplate) throw std::logic_error("ItemsFactory: lootboxTemplate is not set");
  return *lootboxTemplate;
}

Lootbox& ItemsFactory::LootboxOf(Object& object) {
  auto* lootbox = object.GetComponent<Lootbox>();
  if (!lootbox) {
    GetScene().Destroy(object);
    throw std::logic_error("ItemsFactory: the lootbox template has no Lootbox at its root");
  }
  return *lootbox;
}

std::vector<Lootbox*> ItemsFactory::SpawnLootboxes(int count, const glm::vec3& position) {
  std::vector<Lootbox*> spawned;
  // The template is looked up inside the loop, so a count of 0 gives an empty list even when no
  // template is set.
  for (int i = 0; i < count; ++i) spawned.push_back(&LootboxOf(Instantiate(LootboxTemplate(), position)));
  return spawned;
}

std::vector<ILootbox*> ItemsFactory::SpawnLootboxes(int count) {
  std::vector<ILootbox*> spawned;
  for (Lootbox* lootbox : SpawnLootboxes(count, glm::vec3(0.f))) spawned.push_back(lootbox);
  return spawned;
}

Lootbox& ItemsFactory::SpawnLootbox(const ItemsPair* itemsPair) {
  // Takes neither a position nor itemsSpawnedRotation, unlike the spawns by count.
  Lootbox& lootbox = LootboxOf(GetScene().Instantiate(LootboxTemplate()));
  lootbox.SetSavedPair(itemsPair);
  return lootbox;
}

int ItemsFactory::GetRandomCount(LevelRandom& rnd, const std::vector<SpawnItemsChance>& chances) {
  // One draw is used whatever the table holds. With {count 2, chance 0.5} and {count 3, chance
  // 0.25}, a draw of 0.6 skips the first range and falls in 0.5 to 0.75, giving 3; a draw of 0.9
  // lies past both and gives 1.
  const double r = rnd.NextDouble();
  double sum = 0.0;
  for (const SpawnItemsChance& entry : chances) {
    if (sum <= r && r < sum + entry.chance) return entry.count;
    sum += entry.chance;
  }
  return 1;
}

ItemsFactory::ItemList ItemsFactory::GenerateRandomItems(LevelRandom& rnd) {
  const int n = GetRandomCount(rnd, spawnItemsChances);
  ItemList result;
  // A count of 0 is a valid result and ends here, before the receipts database is needed.
  if (n <= 0) return result;

  PreferenceStore& store = Store();
  ReceiptsDatabase::ReceiptList basic = Receipts().GetAvailableBasicReceipts();
  ReceiptsDatabase::ReceiptList fresh;
  for (const ReceiptObject* receipt : basic) {
    // One unused ingredient is enough to make a recipe fresh. The fresh recipes also stay in
    // `basic`, so `basic` alone tells the loop below when nothing is left.
    if (!receipt->item1->UsedBefore(store) || !receipt->item2->UsedBefore(store)) fresh.push_back(receipt);
  }

  for (int drawn = 0; drawn < n && !basic.empty(); ++drawn) {
    // Decided anew for each draw: fresh recipes are used up first, and only then do the remaining
    // basic ones get their turn.
    const bool fromFresh = !fresh.empty();
    ReceiptsDatabase::ReceiptList& list = fromFresh ? fresh : basic;
    const auto index = static_cast<std::size_t>(rnd.Next(static_cast<int>(list.size())));
    const ReceiptObject* receipt = list[index];

    if (receipt->IsSameKind()) {
      // A recipe of two equal items needs two copies, so the set is topped up to two and not
      // beyond. Drawing A+A and then A+B gives A, A, B; the reverse order gives A, B, A.
      const auto copies = std::count(result.begin(), result.end(), receipt->item1);
      if (copies == 0) result.insert(result.end(), 2, receipt->item1);
      if (copies == 1) result.push_back(receipt->item1);
    } else {
      for (const ItemObject* item : {receipt->item1, receipt->item2}) {
        if (std::find(result.begin(), result.end(), item) == result.end()) result.push_back(item);
      }
    }

    // The drawn recipe leaves the list so it cannot be drawn twice. `receipt` is a copy of the
    // pointer and stays valid after the erase.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (fromFresh) {
      const auto inBasic = std::find(basic.begin(), basic.end(), receipt);
      if (inBasic != basic.end()) basic.erase(inBasic);
    }
  }
  return result;
}

ItemsPair ItemsFactory::GenerateRandomItemsPair(LevelRandom& rnd) {
  const ItemList all = AvailableElements();
  const int k = static_cast<int>(all.size());
  ReceiptsDatabase& receipts = Receipts();

  ItemsPair pair;
  pair.item1 = DrawBelowLast(rnd, all, k);
  const ItemList others = Without(all, pair.item1);
  // With one or two available elements the search is skipped and the fallback below supplies the
  // second item.
  if (others.size() >= 2) {
    for (int attempt = 0; attempt < kPairAttempts && !pair.item2; ++attempt) {
      // The first 66 attempts leave out item1; the last 33 draw from all elements, so a pair of
      // equal items becomes possible.
      const ItemObject* candidate = DrawBelowLast(rnd, attempt <= 65 ? others : all, k);
      if (receipts.HasPotentialMerges({pair.item1}, candidate)) pair.item2 = candidate;
    }
  }
  if (!pair.item2) {
    // The fallback is not tested for a merge, so a pair is returned even when no candidate fits.
    pair.item2 = DrawBelowLast(rnd, all, k);
    log::Warning(kBadGeneration);
  }
  return pair;
}

ItemsPair ItemsFactory::GenerateItemsPairConsideringInventory(LevelRandom& rnd, const ItemList& inventory) {
  if (inventory.empty()) return GenerateRandomItemsPair(rnd);
  const ItemList all = AvailableElements();
  const int k = static_cast<int>(all.size());
  ReceiptsDatabase& receipts = Receipts();

  ItemsPair pair;
  for (int attempt = 0; attempt < kPairAttempts && !pair.item1; ++attempt) {
    const ItemObject* candidate = DrawBelowLast(rnd, all, k);
    if (receipts.HasPotentialMerges(inventory, candidate)) pair.item1 = candidate;
  }
  if (!pair.item1) {
    pair.item1 = DrawBelowLast(rnd, all, k);
    log::Warning(kBadGeneration);
  }

  // With a single available element there is nothing else to draw from; every attempt draws from all.
  const ItemList others = Without(all, pair.item1);
  for (int attempt = 0; attempt < kPairAttempts && !pair.item2; ++attempt) {
    // Attempts 0 to 32 leave out item1 and the other 66 may repeat it. The candidate is tested
    // against the inventory, not against item1, so the two items need not merge with each other.
    const ItemObject* candidate = DrawBelowLast(rnd, attempt <= 32 && !others.empty() ? others : all, k);
    if (receipts.HasPotentialMerges(inventory, candidate)) pair.item2 = candidate;
  }
  if (!pair.item2) {
    pair.item2 = DrawBelowLast(rnd, all, k);
    log::Warning(kBadGeneration);
  }
  return pair;
}

}  // namespace fl

/*
 * Builds the small merge world the tests share: a scene with one recipe database and one item
 * factory, both wired to a progression held by the fixture. Kind creates an item with a template
 * that spawns it, Element also enters it in the progression, and Recipe joins existing items in
 * the database. SeedWhere complements this by finding a seed whose first draws suit a case.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/level_random.hpp"
#include "game/merge/elements_progression.hpp"
#include "game/merge/item_craft.hpp"
#include "game/merge/items_factory.hpp"
#include "game/merge/lootbox.hpp"
#include "game/merge/receipt_object.hpp"
#include "game/merge/receipts_database.hpp"

namespace fl::test {

// The first seed whose fresh generator passes `wanted`, so a test can pin the draws a case needs.
inline int SeedWhere(const std::function<bool(LevelRandom&)>& wanted) {
  // Each seed gets a new generator, so the predicate must make its draws in the same order as the
  // code under test will.
  for (int seed = 0; seed < 100000; ++seed) {
    LevelRandom random(seed);
    if (wanted(random)) return seed;
  }
  // The failure is recorded but does not stop the test, which goes on with seed 0.
  ADD_FAILURE() << "no seed gives the wanted draws";
  return 0;
}

// A scene with a preference store, item kinds with code templates, recipes and one factory and database.
class MergeFixture : public ::testing::Test {
 protected:
  MergeFixture() {
    scene_.Systems().Bind<PreferenceStore>(store_);
    Object& services = scene_.CreateObject("Merge Services");
    database_ = &services.AddComponent<ReceiptsDatabase>();
    database_->elementsProgression = &progression_;
    factory_ = &services.AddComponent<ItemsFactory>();
    factory_->elementsProgression = &progression_;
    factory_->lootboxTemplate = &lootboxTemplate_;
  }

  // A new kind whose template builds an object with an ItemCraft pointing back at it.
  const ItemObject& Kind(const std::string& name, bool equipable = false) {
    // The template keeps a reference to this item for as long as it lives, so the item must not
    // move when further kinds are added.
    ItemObject& item = kinds_.emplace_back();
    item.name = name;
    item.itemName = name;
    item.equipable = equipable;
    templates_.emplace_back([this, &item](Scene& target, Transform* parent) -> Object& {
      Object& object = target.CreateObject(item.name, parent);
      object.AddComponent<ItemCraft>().itemObject = &item;
      return object;
    });
    item.itemTemplate = &templates_.back();
    return item;
  }
  const ItemObject& Element(const std::string& name, bool availableAlways = true) {
    const ItemObject& element = Kind(name);
    // Entries follow the order of the Element calls, which matters to tests that rely on the first
    // or last one. Passing false for availableAlways gives a locked element.
    progression_.elementsInfos.push_back({&element, 0.5f, availableAlways});
    return element;
  }
  const ReceiptObject& Recipe(const ItemObject& a, const ItemObject& b, const ItemObject& result,
                              bool bad = false) {
    ReceiptObject& receipt = recipes_.emplace_back(ReceiptObject{&a, &b, &result, bad});
    database_->receipts.push_back(&receipt);
    return receipt;
  }
  const ElementProgressionInfo& Entry(const ItemObject& element) {
    // The result is dereferenced unchecked, so the item must have been made with Element; one made
    // with Kind has no entry.
    return *progression_.FindProgression(&element);
  }

  MemoryPreferenceStore store_;
  Scene scene_;
  ElementsProgression progression_;
  // Adding at the end of a deque leaves references to its elements valid, as the pointers among
  // items, templates and recipes need; a vector could move them as it grows.
  std::deque<ItemObject> kinds_;
  std::deque<FunctionTemplate> templates_;
  std::deque<ReceiptObject> recipes_;
  FunctionTemplate lootboxTemplate_{[](Scene& target, Transform* parent) -> Object& {
    Object& object = target.CreateObject("Lootbox", parent);
    object.AddComponent<Lootbox>();
    return object;
  }};
  ReceiptsDatabase* database_ = nullptr;
  ItemsFactory* factory_ = nullptr;
};

}  // namespace fl::test

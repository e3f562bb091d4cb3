/*
 * Builds item kinds in memory, without content files, for tests that query an items database.
 * Kinds refer to their parents by address and the database is given the addresses of the kinds, so
 * an ItemKinds object must stay alive and in place while either is in use.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/items/inventory_item_archetype.hpp"
#include "game/items/items_database.hpp"
#include "tests/support/captured_log.hpp"

namespace fl::test {

// A small hierarchy built in code: two roots, skill cards (stackable) below the skills root, perks below the
// perks root, and a single-stack trophy that is both.
struct ItemKinds {
  using StackType = InventoryItemArchetype::StackType;

  static InventoryItemArchetype Kind(std::int32_t id, StackType stack,
                                     std::vector<const InventoryItemArchetype*> parents,
                                     bool isAbstract = false) {
    InventoryItemArchetype::Definition definition;
    definition.archetypeId = id;
    definition.stackType = stack;
    definition.isAbstract = isAbstract;
    // The parent is handed over by address, so one fixed name serves for all of them.
    for (const InventoryItemArchetype* parent : parents)
      definition.parentArchetypes.emplace_back("parent", parent);
    return InventoryItemArchetype(std::move(definition));
  }

  // Members are built in the order they are declared, so the roots come before the kinds that
  // point to them.
  InventoryItemArchetype skills = Kind(1, StackType::STACKABLE, {}, true);
  InventoryItemArchetype perks = Kind(2, StackType::SINGLE, {}, true);
  InventoryItemArchetype asteroid = Kind(7, StackType::STACKABLE, {&skills});
  InventoryItemArchetype tornado = Kind(8, StackType::STACKABLE, {&skills});
  InventoryItemArchetype luckyCoin = Kind(20, StackType::SINGLE, {&perks});
  // Stackable below a single-stack root, so the stack type is each kind's own here.
  InventoryItemArchetype ironSkin = Kind(21, StackType::STACKABLE, {&perks});
  InventoryItemArchetype trophy = Kind(30, StackType::SINGLE, {&perks, &skills});

  ItemsDatabase Database() const {
    return ItemsDatabase({{"Skills", &skills},
                          {"Perks", &perks},
                          {"Asteroid Card", &asteroid},
                          {"Tornado Card", &tornado},
                          {"Lucky Coin Perk", &luckyCoin},
                          {"Iron Skin Perk", &ironSkin},
                          {"Trophy", &trophy}});
  }
};

}  // namespace fl::test

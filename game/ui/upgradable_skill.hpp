#pragma once

#include "game/core/forward.hpp"

namespace fl {

// What the menu needs to know of a skill to tell whether it can be upgraded: its card kind, whether it is at
// its top level, and how many cards the next level costs. The skills subsystem's skill asset implements it.
class IUpgradableSkill {
 public:
  virtual const InventoryItemArchetype* ItemArchetype() const = 0;
  virtual bool IsMaxLevel() const = 0;
  virtual int CardsToUpgrade() const = 0;

 protected:
  ~IUpgradableSkill() = default;
};

}  // namespace fl

#pragma once

#include <stdexcept>

namespace fl::GameExceptions {

// No free tile on the merge field; the stage processors catch it.
class InventoryFullException : public std::runtime_error {
 public:
  InventoryFullException() : std::runtime_error("Invetory is full") {}
};

class PlayerSkillCannotBeUsed : public std::runtime_error {
 public:
  PlayerSkillCannotBeUsed() : std::runtime_error("Player Skill Cannot Be Used") {}
};

}  // namespace fl::GameExceptions

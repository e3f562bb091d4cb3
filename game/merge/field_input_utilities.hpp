#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/templates.hpp"

namespace fl {

class MergeField;

// Debug actions on the merge field: put one element of each kind on a random free tile, or clear the field.
class FieldInputUtilities : public Component {
 public:
  MergeField* mergeField = nullptr;
  const ObjectTemplate* Wood = nullptr;
  const ObjectTemplate* Stone = nullptr;
  const ObjectTemplate* Metal = nullptr;
  const ObjectTemplate* Fire = nullptr;
  const ObjectTemplate* Energy = nullptr;

  // Each throws GameExceptions::InventoryFullException, after shaking the field, when no tile is free; the
  // refused element is removed again.
  void AddWood() { Add(Wood); }
  void AddStone() { Add(Stone); }
  void AddMetal() { Add(Metal); }
  void AddFire() { Add(Fire); }
  void AddEnergy() { Add(Energy); }
  void ClearInventory();

 private:
  // Throws std::logic_error when the template or the field is missing.
  void Add(const ObjectTemplate* element);
  MergeField& Field() const;
};

}  // namespace fl

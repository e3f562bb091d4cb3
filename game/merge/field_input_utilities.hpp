#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/templates.hpp"

namespace fl {

class MergeField;

// Debug tools for the merge field: the five element templates a debug action can place, and clearing the
// field.
class FieldInputUtilities : public Component {
 public:
  MergeField* mergeField = nullptr;
  const ObjectTemplate* Wood = nullptr;
  const ObjectTemplate* Stone = nullptr;
  const ObjectTemplate* Metal = nullptr;
  const ObjectTemplate* Fire = nullptr;
  const ObjectTemplate* Energy = nullptr;

  void ClearInventory();

 private:
  // Throws std::logic_error when there is no field.
  MergeField& Field() const;
};

}  // namespace fl

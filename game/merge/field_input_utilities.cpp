#include "game/merge/field_input_utilities.hpp"

#include <stdexcept>

#include "game/merge/merge_field.hpp"

namespace fl {

MergeField& FieldInputUtilities::Field() const {
  MergeField* field = mergeField ? mergeField : MergeField::Instance();
  if (!field) throw std::logic_error("FieldInputUtilities: there is no merge field");
  return *field;
}

void FieldInputUtilities::ClearInventory() {
  Field().Clear();
}

}  // namespace fl

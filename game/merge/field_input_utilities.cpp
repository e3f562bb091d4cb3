/*
 * Clears the merge field on request, using the field set on the component or, failing that, the
 * one resolved from the scene's services.
 */
#include "game/merge/field_input_utilities.hpp"

#include <stdexcept>

#include "engine/scene/scene.hpp"
#include "game/merge/merge_field.hpp"

namespace fl {

MergeField& FieldInputUtilities::Field() const {
  MergeField* field = mergeField ? mergeField : GetScene().Services().TryResolve<MergeField>();
  if (!field) throw std::logic_error("FieldInputUtilities: mergeField is not set and the scene binds none");
  return *field;
}

void FieldInputUtilities::ClearInventory() {
  Field().Clear();
}

}  // namespace fl

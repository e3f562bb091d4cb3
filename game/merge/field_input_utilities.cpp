#include "game/merge/field_input_utilities.hpp"

#include <stdexcept>

#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/merge/merge_field.hpp"

namespace fl {

MergeField& FieldInputUtilities::Field() const {
  MergeField* field = mergeField ? mergeField : GetScene().Services().TryResolve<MergeField>();
  if (!field) throw std::logic_error("FieldInputUtilities: mergeField is not set and the scene binds none");
  return *field;
}

void FieldInputUtilities::Add(const ObjectTemplate* element) {
  if (!element) throw std::logic_error("FieldInputUtilities: the element template is not set");
  MergeField& field = Field();
  Object& item = GetScene().Instantiate(*element);
  try {
    field.PlaceRandom(item, true, true);
  } catch (...) {
    // An element no tile took would otherwise stay in the world where it was made.
    GetScene().Destroy(item);
    throw;
  }
}

void FieldInputUtilities::ClearInventory() {
  Field().Clear();
}

}  // namespace fl

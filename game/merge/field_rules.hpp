/*
 * Adds a field to a FieldSet together with the check its value must pass: a layer index in range,
 * a float above 0, or a float of at least 0. The checks capture the member pointer and read the
 * value from the record handed to them.
 */
#pragma once

#include <string>

#include "engine/assets/field_set.hpp"
#include "engine/scene/object.hpp"

namespace fl::field_rules {

inline bool ValidLayer(int layer) {
  return layer >= 0 && layer < Object::kLayerCount;
}

// Fields with the rule their values keep; the rule is checked once every field is read.
template <class T>
void Layer(assets::FieldSet<T>& fields, const char* name, int T::*member, bool required = false) {
  if (required) {
    fields.Required(name, member);
  } else {
    fields.Optional(name, member);
  }
  fields.Check(
      name, [member](const T& in) { return ValidLayer(in.*member); },
      "must be a layer from 0 to " + std::to_string(Object::kLayerCount - 1));
}

// Zero fails, and so does NaN, since its comparison is false.
template <class T>
void Positive(assets::FieldSet<T>& fields, const char* name, float T::*member) {
  fields.Optional(name, member)
      .Check(
          name, [member](const T& in) { return in.*member > 0.f; }, "must be above 0");
}

// Unlike Positive it accepts 0, for values where zero is meaningful; NaN still fails.
template <class T>
void NotNegative(assets::FieldSet<T>& fields, const char* name, float T::*member) {
  fields.Optional(name, member)
      .Check(
          name, [member](const T& in) { return in.*member >= 0.f; }, "must not be negative");
}

}  // namespace fl::field_rules

/*
 * Gives each preference type the word that tools print, and "unknown" for a number outside the
 * enum.
 */
#include "engine/storage/preference_store.hpp"

namespace fl {

std::string_view PreferenceTypeName(PreferenceType type) {
  switch (type) {
    case PreferenceType::Int:
      return "int";
    case PreferenceType::Float:
      return "float";
    case PreferenceType::String:
      return "string";
  }
  return "unknown";
}

}  // namespace fl

/*
 * Supplies the lookups that turn names into indices for a controller: text is hashed once, then
 * parameters and states are found by a linear search over the stored hashes, with -1 for no match.
 */
#include "engine/anim/animator_controller.hpp"

#include <cstdint>

namespace fl {

int AnimatorHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    // Through unsigned char, so bytes above 127 are not sign-extended where char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // May be negative: empty text gives -2128831035.
  return static_cast<int>(hash);
}

std::string_view ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

int AnimatorController::FindParameter(int hash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const std::vector<AnimatorState>& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    // The first match wins, by short name or full path.
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace fl

/*
 * Matches animator states by hashed name or tag, and keeps the shared list of behaviour types that
 * content refers to by name. Registration goes through Add, which keeps names unique, so the first
 * match Find meets is the only one.
 */
#include "engine/anim/state_behaviour.hpp"

#include <algorithm>

namespace fl {

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = AnimatorHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

// A state without a tag has tag hash 0.
bool AnimatorStateInfo::IsTag(std::string_view tag) const {
  return tagHash == (tag.empty() ? 0 : AnimatorHash(tag));
}

StateBehaviourTypes& StateBehaviourTypes::Game() {
  static StateBehaviourTypes types;
  return types;
}

const StateBehaviourTypes::Type* StateBehaviourTypes::Find(std::string_view name) const {
  const auto found =
      std::find_if(types_.begin(), types_.end(), [name](const Type& type) { return type.name == name; });
  // The pointer leads into types_, so registering or unregistering a type afterwards can
  // invalidate it; the views from Names have the same limit.
  return found == types_.end() ? nullptr : &*found;
}

std::vector<std::string_view> StateBehaviourTypes::Names() const {
  std::vector<std::string_view> names;
  for (const Type& type : types_) names.push_back(type.name);
  return names;
}

void StateBehaviourTypes::Unregister(std::string_view name) {
  std::erase_if(types_, [name](const Type& type) { return type.name == name; });
}

void StateBehaviourTypes::Add(Type type) {
  const auto found = std::find_if(types_.begin(), types_.end(),
                                  [&type](const Type& known) { return known.name == type.name; });
  // Overwriting in place keeps the name's position in registration order.
  if (found != types_.end()) {
    *found = std::move(type);
  } else {
    types_.push_back(std::move(type));
  }
}

}  // namespace fl

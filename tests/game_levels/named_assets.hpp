/*
 * Keeps assets under a name together with their type, and finds one only when both match.
 */
#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/assets/field_reader.hpp"

namespace fl::test {

// Assets that references can reach by name, for reading level content without a content folder.
class NamedAssets final : public assets::AssetLookup {
 public:
  template <class T>
  void Add(const std::string& name, const T& asset) {
    // Only the address is kept, so the asset must outlive this lookup. Adding a name again
    // replaces the earlier entry, even one of another type.
    assets_.insert_or_assign(name,
                             std::make_pair(std::type_index(typeid(T)), static_cast<const void*>(&asset)));
  }

  const void* FindAsset(const std::string& name, std::type_index type, std::string& problem) const override {
    const auto found = assets_.find(name);
    // The type must be exactly the one given to Add; a base class does not match.
    if (found == assets_.end() || found->second.first != type) {
      problem = "no asset named \"" + name + "\"";
      return nullptr;
    }
    return found->second.second;
  }

 private:
  std::map<std::string, std::pair<std::type_index, const void*>> assets_;
};

}  // namespace fl::test

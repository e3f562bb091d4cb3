/*
 * Keeps asset kinds and component types in two pairs of maps, one owning the entries by name and
 * one pointing at them by type. The header's templates wrap the concrete types in callbacks before
 * the entries arrive here. Nothing is removed again, so pointers from the Find methods last as
 * long as the registry.
 */
#include "engine/assets/content_registry.hpp"

#include <stdexcept>

namespace fl::assets {

// Built on the first call, so code running during static initialization can already register into
// it.
ContentRegistry& ContentRegistry::Game() {
  static ContentRegistry registry;
  return registry;
}

void ContentRegistry::AddKind(AssetKind kind) {
  // The checks all come before the first insertion, so a refused kind leaves both maps as they
  // were.
  if (kind.folder.empty() || kind.folder == kTemplatesFolder || kind.folder == kScenesFolder) {
    throw std::invalid_argument("asset kind folder \"" + kind.folder + "\" is reserved");
  }
  if (kinds_.count(kind.folder) != 0) {
    throw std::invalid_argument("asset kind folder \"" + kind.folder + "\" registered twice");
  }
  if (kindsByType_.count(kind.type) != 0) {
    throw std::invalid_argument("asset type of folder \"" + kind.folder + "\" is already registered");
  }
  // Taken before kind is moved away. Map nodes keep their address as the map grows, so the pointer
  // stored by type stays valid.
  const std::type_index type = kind.type;
  auto placed = kinds_.emplace(kind.folder, std::move(kind)).first;
  kindsByType_.emplace(type, &placed->second);
}

void ContentRegistry::AddComponent(ComponentType type) {
  if (type.name.empty() || components_.count(type.name) != 0) {
    throw std::invalid_argument("component type \"" + type.name + "\" is empty or registered twice");
  }
  // One name per type keeps the lookup by type unambiguous.
  if (componentsByType_.count(type.type) != 0) {
    throw std::invalid_argument("component type \"" + type.name +
                                "\" is already registered under another name");
  }
  const std::type_index index = type.type;
  auto placed = components_.emplace(type.name, std::move(type)).first;
  componentsByType_.emplace(index, &placed->second);
}

const ContentRegistry::AssetKind* ContentRegistry::FindKind(std::string_view folder) const {
  const auto found = kinds_.find(folder);
  return found == kinds_.end() ? nullptr : &found->second;
}

const ContentRegistry::AssetKind* ContentRegistry::FindKind(std::type_index type) const {
  const auto found = kindsByType_.find(type);
  return found == kindsByType_.end() ? nullptr : found->second;
}

const ContentRegistry::ComponentType* ContentRegistry::FindComponent(std::string_view typeName) const {
  const auto found = components_.find(typeName);
  return found == components_.end() ? nullptr : &found->second;
}

const ContentRegistry::ComponentType* ContentRegistry::FindComponent(std::type_index type) const {
  const auto found = componentsByType_.find(type);
  return found == componentsByType_.end() ? nullptr : found->second;
}

}  // namespace fl::assets

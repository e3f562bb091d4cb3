/*
 * Answers name lookups over the assets that the constructor loads in one go. Two paths check an
 * asset's name and type: FindAsset serves field readers and explains a failure in text, while
 * Lookup backs the typed getters and throws or returns null. FindAsset also feeds ReferencesOf, by
 * noting the references it resolves during loading.
 */
#include "engine/assets/content_database.hpp"

namespace fl::assets {

ContentDatabase::ContentDatabase(const ContentRegistry& registry, const std::filesystem::path& contentDir)
    : registry_(registry) {
  // A throw from here leaves no database behind, so a caller never holds half-loaded content.
  Load(contentDir);
}

ContentDatabase::~ContentDatabase() = default;

std::string ContentDatabase::KindFolder(std::type_index type) const {
  if (type == typeid(TemplateAsset)) return std::string(ContentRegistry::kTemplatesFolder);
  if (type == typeid(SceneAsset)) return std::string(ContentRegistry::kScenesFolder);
  if (const ContentRegistry::AssetKind* kind = registry_.FindKind(type)) return kind->folder;
  return std::string("(unregistered type ") + type.name() + ")";
}

const void* ContentDatabase::FindAsset(const std::string& name, std::type_index type,
                                       std::string& problem) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) {
    problem = "no asset named \"" + name + "\"";
    return nullptr;
  }
  if (found->second.type != type) {
    problem = "asset \"" + name + "\" is of kind \"" + found->second.kind + "\", expected kind \"" +
              KindFolder(type) + "\"";
    return nullptr;
  }
  // Loading sets referrer_ to the asset being read or built; while it is empty, nothing is
  // recorded. A self-reference is left out, and the set absorbs repeats.
  if (!referrer_.empty() && found->first != referrer_) references_[referrer_].insert(name);
  return found->second.asset.get();
}

std::vector<ContentDatabase::Listing> ContentDatabase::List() const {
  std::vector<Listing> listing;
  listing.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) listing.push_back({name, entry.kind, entry.file});
  return listing;
}

const std::set<std::string, std::less<>>& ContentDatabase::ReferencesOf(std::string_view name) const {
  static const std::set<std::string, std::less<>> none;
  const auto found = references_.find(name);
  return found == references_.end() ? none : found->second;
}

const void* ContentDatabase::Lookup(std::string_view name, std::type_index type, bool throwIfMissing) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) {
    if (!throwIfMissing) return nullptr;
    throw std::out_of_range("no asset named \"" + std::string(name) + "\"");
  }
  // The getters cast the returned void pointer straight to T, so the types must be identical;
  // asking for a base class of the asset's type is a mismatch.
  if (found->second.type != type) {
    if (!throwIfMissing) return nullptr;
    throw std::invalid_argument("asset \"" + std::string(name) + "\" is of kind \"" + found->second.kind +
                                "\", not \"" + KindFolder(type) + "\"");
  }
  return found->second.asset.get();
}

}  // namespace fl::assets

#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_reader.hpp"
#include "engine/assets/scene_asset.hpp"
#include "engine/assets/template_asset.hpp"

namespace fl::assets {

// Every asset of a content folder: content/<kind>/<Name>.json (subfolders of a kind folder allowed), one
// asset per file, names unique across all kinds. Loading reads and checks everything (component fields of
// templates and scenes included) and throws one ContentError listing every problem. Assets are shared and
// read-only; Copy gives a component its own. The registry must outlive the database.
class ContentDatabase final : public AssetLookup {
 public:
  // Throws ContentError when anything in the folder is broken (or the folder is missing).
  ContentDatabase(const ContentRegistry& registry, const std::filesystem::path& contentDir);
  ContentDatabase(const ContentDatabase&) = delete;
  ContentDatabase& operator=(const ContentDatabase&) = delete;
  ~ContentDatabase();

  // Throws std::out_of_range for an unknown name, std::invalid_argument for an asset of another kind.
  template <class T>
  const T& Get(std::string_view name) const {
    return *static_cast<const T*>(Lookup(name, typeid(T), true));
  }
  // nullptr when there is no asset of that name and kind.
  template <class T>
  const T* Find(std::string_view name) const {
    return static_cast<const T*>(Lookup(name, typeid(T), false));
  }
  // Shares ownership of the asset (for example for Scene::LoadAsync); throws like Get.
  template <class T>
  std::shared_ptr<const T> GetShared(std::string_view name) const {
    const T& asset = Get<T>(name);
    return std::shared_ptr<const T>(entries_.find(name)->second.asset, &asset);
  }
  // A private copy for a component that changes it. Throws like Get.
  template <class T>
  std::unique_ptr<T> Copy(std::string_view name) const {
    return std::make_unique<T>(Get<T>(name));
  }
  // Every asset of kind T, by name in byte order.
  template <class T>
  std::vector<const T*> GetAll() const {
    std::vector<const T*> all;
    for (const auto& [name, entry] : entries_) {
      if (entry.type == typeid(T)) all.push_back(static_cast<const T*>(entry.asset.get()));
    }
    return all;
  }

  std::size_t Size() const { return entries_.size(); }
  const ContentRegistry& Registry() const { return registry_; }

  // One asset as the folder holds it.
  struct Listing {
    std::string name;
    std::string kind;  // its kind folder: "recipes", "templates"
    std::string file;  // as problems name it: "content/recipes/Wood + Wood.json"
  };
  // Every asset, by name in byte order.
  std::vector<Listing> List() const;
  // The assets whose names the asset's own fields resolved while loading (a template's or scene's also
  // through its components and nested templates), by name; empty for an unknown name. References resolved
  // after loading (templates built at run time) are not recorded.
  const std::set<std::string, std::less<>>& ReferencesOf(std::string_view name) const;

  const void* FindAsset(const std::string& name, std::type_index type, std::string& problem) const override;

 private:
  struct Entry {
    std::string kind;
    std::type_index type;
    std::shared_ptr<void> asset;
    std::string file;
  };
  struct PendingFile;

  const void* Lookup(std::string_view name, std::type_index type, bool throwIfMissing) const;
  std::string KindFolder(std::type_index type) const;

  void Load(const std::filesystem::path& contentDir);
  std::vector<PendingFile> IndexFiles(const std::filesystem::path& contentDir);
  void ReadAssets(std::vector<PendingFile>& files);
  void CheckTrees(const std::vector<PendingFile>& files);

  const ContentRegistry& registry_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<ContentProblem> problems_;
  // While loading, the asset being read or built: FindAsset records what it refers to.
  std::string referrer_;
  mutable std::map<std::string, std::set<std::string, std::less<>>, std::less<>> references_;
};

}  // namespace fl::assets

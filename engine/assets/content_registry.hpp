#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/content_problem.hpp"
#include "engine/assets/field_reader.hpp"
#include "engine/assets/field_set.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fl::assets {

// The asset kinds (one folder of the content each) and the component types templates can use. The game
// fills one registry at start-up; the content database and the validate-content tool read through it.
class ContentDatabase;

class ContentRegistry {
 public:
  template <class T>
  using Reader = std::function<void(T&, FieldReader&)>;

  struct AssetKind {
    std::string folder;
    std::type_index type;
    std::function<std::shared_ptr<void>()> create;
    std::function<void(void* asset, FieldReader&)> read;
  };

  struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<Component&(Object&)> add;
    std::function<void(Component&, FieldReader&)> read;
    // The component's dumped fields (FieldSet::Dump); empty for a type without a field description.
    std::function<json::Value(const Component&)> dump;
  };

  // Folders the database reads as object trees.
  static constexpr std::string_view kTemplatesFolder = "templates";
  static constexpr std::string_view kScenesFolder = "scenes";

  // The registry the game fills and the executable loads its content with.
  static ContentRegistry& Game();

  // Every file in content/<folder>/ (subfolders included) becomes a T, default-constructed, then filled by
  // `reader`. Throws std::invalid_argument for a folder or type registered twice, or a reserved folder.
  template <class T>
  void RegisterAssetKind(std::string folder, Reader<T> reader) {
    static_assert(std::is_default_constructible_v<T>, "asset kinds are default-constructed before reading");
    AddKind({std::move(folder), typeid(T), [] { return std::shared_ptr<void>(std::make_shared<T>()); },
             [reader = std::move(reader)](void* asset, FieldReader& fields) {
               if (reader) reader(*static_cast<T*>(asset), fields);
             }});
  }

  // A component type templates and scenes name in "type". `reader` sets its editor fields; none for a
  // component without any. Throws std::invalid_argument for a name or type registered twice.
  template <class T>
  void RegisterComponent(std::string typeName, Reader<T> reader = {}) {
    AddComponent(MakeComponent<T>(std::move(typeName), std::move(reader)));
  }

  // As above, with the type's one field description (kept alive by the caller, usually a function-local
  // static): it reads the editor fields and gives the state dump the fields it dumps.
  // `T` may derive from the described type and add no fields of its own.
  template <class T, class Described>
  void RegisterComponent(std::string typeName, const FieldSet<Described>& fields) {
    static_assert(std::is_base_of_v<Described, T>, "the field description is of the component or its base");
    ComponentType type = MakeComponent<T>(std::move(typeName), [&fields](T& component, FieldReader& reader) {
      fields.Read(component, reader);
    });
    if (fields.Dumps()) {
      type.dump = [&fields](const Component& component) {
        return fields.Dump(static_cast<const T&>(component));
      };
    }
    AddComponent(std::move(type));
  }
  // An asset kind read through its field description (kept alive by the caller).
  template <class T, class Described>
  void RegisterAssetKind(std::string folder, const FieldSet<Described>& fields) {
    static_assert(std::is_base_of_v<Described, T>, "the field description is of the asset or its base");
    RegisterAssetKind<T>(std::move(folder),
                         Reader<T>([&fields](T& asset, FieldReader& reader) { fields.Read(asset, reader); }));
  }

  const AssetKind* FindKind(std::string_view folder) const;
  const AssetKind* FindKind(std::type_index type) const;
  const ComponentType* FindComponent(std::string_view typeName) const;
  const ComponentType* FindComponent(std::type_index type) const;

  // A check over the whole loaded content (ids unique across files, no loops between assets), run after every
  // file read cleanly. It returns its problems; `contentDir` is the folder the content came from.
  using ContentCheck = std::function<std::vector<ContentProblem>(const ContentDatabase&,
                                                                 const std::filesystem::path& contentDir)>;
  void AddContentCheck(ContentCheck check) { checks_.push_back(std::move(check)); }
  const std::vector<ContentCheck>& ContentChecks() const { return checks_; }

 private:
  void AddKind(AssetKind kind);
  template <class T>
  static ComponentType MakeComponent(std::string typeName, Reader<T> reader) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from fl::Component");
    static_assert(std::is_default_constructible_v<T>, "templates create components without arguments");
    return {std::move(typeName),
            typeid(T),
            [](Object& object) -> Component& { return object.AddComponent<T>(); },
            [reader = std::move(reader)](Component& component, FieldReader& fields) {
              if (reader) reader(static_cast<T&>(component), fields);
            },
            {}};
  }
  void AddComponent(ComponentType type);

  std::map<std::string, AssetKind, std::less<>> kinds_;
  std::map<std::type_index, const AssetKind*> kindsByType_;
  std::map<std::string, ComponentType, std::less<>> components_;
  std::map<std::type_index, const ComponentType*> componentsByType_;
  std::vector<ContentCheck> checks_;
};

}  // namespace fl::assets

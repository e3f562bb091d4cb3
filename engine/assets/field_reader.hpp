#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/asset_ref.hpp"
#include "engine/assets/content_problem.hpp"
#include "engine/assets/field_types.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/json.hpp"

namespace fl::assets {

// Finds assets by name for references; implemented by the content database.
class AssetLookup {
 public:
  // The asset called `name` if it is of `type`; otherwise nullptr, with `problem` saying why.
  virtual const void* FindAsset(const std::string& name, std::type_index type,
                                std::string& problem) const = 0;

 protected:
  ~AssetLookup() = default;
};

// Collects references to objects of the tree being built; they are resolved once the whole tree exists.
class ObjectRefSink {
 public:
  // Points the field at `target`. With `exactType` set, only components of exactly that type qualify.
  // Returns false when `target` has no fitting component.
  using Assign = std::function<bool(Object& target, const std::type_index* exactType)>;

  // `reference` is "Body/Head" for an object, "Body/Head" or "Body/Head:TypeName" for a component.
  virtual void AddObjectRef(std::string reference, std::string field, bool wantsComponent, Assign assign) = 0;

 protected:
  ~ObjectRefSink() = default;
};

// Where a reader is reading: the file for messages, where problems go, and what references can reach.
struct ReadContext {
  std::string file;
  std::vector<ContentProblem>* problems = nullptr;
  const AssetLookup* assets = nullptr;
  ObjectRefSink* objects = nullptr;  // null outside templates and scenes
};

// Reads the members of one JSON object into C++ fields. Every problem is recorded with its field path and
// reading goes on, so one pass finds them all. A field that is missing or has the wrong type keeps its value.
//
// Field types: bool, int, float, double, std::string, glm vectors, Color (see FieldType), AssetRef<T>,
// std::vector and std::optional of those; inside templates and scenes also Object*, Transform*, pointers and
// Handles to components (an object path relative to the tree's root: "Body/Head", "." for the root itself; a
// component is the first one of the field's type on that object, or "Body/Head:TypeName" to pick by type).
// Object references are set once the whole tree is built, before anything awakes; read them straight into
// the component's own fields. JSON null counts as absent.
class FieldReader {
 public:
  FieldReader(const json::Value& object, std::string path, ReadContext& context);
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  template <class T>
  bool Required(std::string_view name, T& out) {
    return Field(name, out, true);
  }
  // Keeps `out` as it is when the field is absent.
  template <class T>
  bool Optional(std::string_view name, T& out) {
    return Field(name, out, false);
  }

  // A nested object (or an array of them when T is a std::vector), each read by `read(element, reader)`.
  template <class T, class Read>
  bool Required(std::string_view name, T& out, Read&& read) {
    return Nested(name, out, read, true);
  }
  template <class T, class Read>
  bool Optional(std::string_view name, T& out, Read&& read) {
    return Nested(name, out, read, false);
  }

  // An asset named by its asset name, kept as a plain pointer. The asset kind is the pointer's type unless
  // `Asset` names a kind derived from it (a TemplateAsset into an ObjectTemplate pointer).
  template <class Asset = void, class Target>
  bool Ref(std::string_view name, const Target*& out, bool required = false) {
    using Kind = std::conditional_t<std::is_void_v<Asset>, Target, Asset>;
    static_assert(std::is_base_of_v<Target, Kind>, "the pointer must be able to hold the asset");
    AssetRef<Kind> ref;
    if (!Field(name, ref, required)) return false;
    out = ref.Get();
    return true;
  }

  // A string naming one of `choices`.
  template <class E>
  bool Enum(std::string_view name, E& out, std::initializer_list<std::pair<std::string_view, E>> choices,
            bool required = true) {
    return Enum(name, out, std::vector<std::pair<std::string_view, E>>(choices), required);
  }
  template <class E>
  bool Enum(std::string_view name, E& out, const std::vector<std::pair<std::string_view, E>>& choices,
            bool required = true);

  // Present and not null; counts as reading the field.
  bool Has(std::string_view name);
  // The raw member, counted as read, for readers that interpret it themselves; nullptr when absent or null.
  const json::Value* Raw(std::string_view name) { return Member(name, false); }
  // Whether a problem is already recorded at this field (missing, of the wrong type, naming no asset).
  bool HasProblem(std::string_view name) const;
  // Records a problem found by the reader itself (a value out of range, an inconsistency).
  void Problem(std::string_view name, std::string message);
  // As above, at a full field path (for elements of a raw member).
  void ProblemAt(std::string fieldPath, std::string message) {
    Report(std::move(fieldPath), std::move(message));
  }
  const std::string& Path() const { return path_; }
  // The file being read, as problems name it.
  const std::string& File() const { return context_.file; }
  std::string FieldPath(std::string_view name) const;

  // Marks members read elsewhere (such as a component's "type").
  void MarkRead(std::string_view name) { read_.emplace_back(name); }
  // Reports every member nobody asked for: a misspelt field would otherwise be ignored silently.
  void ReportUnknownFields();

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T>
  struct IsVector<std::vector<T>> : std::true_type {};
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};
  template <class T>
  struct IsAssetRef : std::false_type {};
  template <class T>
  struct IsAssetRef<AssetRef<T>> : std::true_type {};
  template <class T>
  struct IsHandle : std::false_type {};
  template <class T>
  struct IsHandle<Handle<T>> : std::true_type {};
  template <class T>
  static constexpr bool kIsComponentPointer =
      std::is_pointer_v<T>&& std::is_base_of_v<Component, std::remove_const_t<std::remove_pointer_t<T>>>;

  // The member, marked as read; nullptr when absent or null (reported when required).
  const json::Value* Member(std::string_view name, bool required);
  void Report(std::string field, std::string message);
  void AddObjectRef(const json::Value& value, std::string field, bool wantsComponent,
                    ObjectRefSink::Assign assign);

  template <class T>
  bool Field(std::string_view name, T& out, bool required) {
    const json::Value* value = Member(name, required);
    return value && Value(*value, FieldPath(name), out);
  }

  template <class T>
  bool Value(const json::Value& value, const std::string& path, T& out);

  template <class T, class Read>
  bool Nested(std::string_view name, T& out, Read& read, bool required);
  template <class T, class Read>
  bool NestedObject(const json::Value& value, std::string path, T& out, Read& read);

  const json::Value& object_;
  std::string path_;
  ReadContext& context_;
  std::vector<std::string> read_;
};

template <class T>
bool FieldReader::Value(const json::Value& value, const std::string& path, T& out) {
  if constexpr (IsVector<T>::value) {
    if (!value.is_array()) {
      Report(path, Expected("an array", value));
      return false;
    }
    // Read in place: object references keep the address of their element until the tree is complete.
    out.clear();
    out.resize(value.size());
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!Value(value[i], path + "[" + std::to_string(i) + "]", out[i])) ok = false;
    }
    return ok;
  } else if constexpr (IsOptional<T>::value) {
    const bool wasEmpty = !out.has_value();
    if (wasEmpty) out.emplace();
    if (Value(value, path, *out)) return true;
    if (wasEmpty) out.reset();
    return false;
  } else if constexpr (IsAssetRef<T>::value) {
    using Asset = typename T::Asset;
    if (!value.is_string()) {
      Report(path, Expected("an asset name", value));
      return false;
    }
    std::string name = value.get<std::string>();
    std::string problem;
    const void* found = context_.assets->FindAsset(name, typeid(Asset), problem);
    if (!found) {
      Report(path, problem);
      return false;
    }
    out = T(std::move(name), static_cast<const Asset*>(found));
    return true;
  } else if constexpr (std::is_same_v<T, Object*>) {
    AddObjectRef(value, path, false, [&out](Object& target, const std::type_index*) {
      out = &target;
      return true;
    });
    return true;
  } else if constexpr (std::is_same_v<T, Transform*>) {
    AddObjectRef(value, path, false, [&out](Object& target, const std::type_index*) {
      out = &target.GetTransform();
      return true;
    });
    return true;
  } else if constexpr (kIsComponentPointer<T> || IsHandle<T>::value) {
    using Target = std::remove_const_t<std::remove_pointer_t<decltype(&*out)>>;
    AddObjectRef(value, path, true, [&out](Object& target, const std::type_index* exactType) {
      for (Target* candidate : target.GetComponents<Target>()) {
        if (exactType && std::type_index(typeid(*candidate)) != *exactType) continue;
        out = candidate;
        return true;
      }
      return false;
    });
    return true;
  } else {
    std::string problem;
    if (FieldType<T>::Read(value, out, problem)) return true;
    Report(path, std::move(problem));
    return false;
  }
}

template <class T, class Read>
bool FieldReader::Nested(std::string_view name, T& out, Read& read, bool required) {
  const json::Value* value = Member(name, required);
  if (!value) return false;
  std::string path = FieldPath(name);
  if constexpr (IsVector<T>::value) {
    if (!value->is_array()) {
      Report(path, Expected("an array", *value));
      return false;
    }
    out.clear();
    out.resize(value->size());
    bool ok = true;
    for (std::size_t i = 0; i < value->size(); ++i) {
      if (!NestedObject((*value)[i], path + "[" + std::to_string(i) + "]", out[i], read)) ok = false;
    }
    return ok;
  } else {
    return NestedObject(*value, std::move(path), out, read);
  }
}

template <class T, class Read>
bool FieldReader::NestedObject(const json::Value& value, std::string path, T& out, Read& read) {
  if (!value.is_object()) {
    Report(path, Expected("an object", value));
    return false;
  }
  const std::size_t problemsBefore = context_.problems->size();
  FieldReader nested(value, std::move(path), context_);
  read(out, nested);
  nested.ReportUnknownFields();
  return context_.problems->size() == problemsBefore;
}

template <class E>
bool FieldReader::Enum(std::string_view name, E& out,
                       const std::vector<std::pair<std::string_view, E>>& choices, bool required) {
  const json::Value* value = Member(name, required);
  if (!value) return false;
  if (value->is_string()) {
    const std::string text = value->get<std::string>();
    for (const auto& [choiceName, choice] : choices) {
      if (choiceName == text) {
        out = choice;
        return true;
      }
    }
  }
  std::string names;
  for (const auto& choice : choices)
    names += (names.empty() ? "\"" : ", \"") + std::string(choice.first) + "\"";
  Report(FieldPath(name), "expected one of " + names + ", found " + value->dump());
  return false;
}

}  // namespace fl::assets

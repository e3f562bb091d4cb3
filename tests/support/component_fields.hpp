#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/content_problem.hpp"
#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_reader.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/json.hpp"

namespace fl::test {

// An asset lookup for content that names no assets.
struct NoAssets final : assets::AssetLookup {
  const void* FindAsset(const std::string&, std::type_index, std::string& problem) const override {
    problem = "no assets here";
    return nullptr;
  }
};

// A component of a registered type added to `object` and read from JSON text as a template's entry at
// `fieldPath` of `file`, with the problems as "file: field: message" lines.
struct ReadComponent {
  Component* component = nullptr;
  std::vector<std::string> problems;
};

inline ReadComponent ReadComponentFields(const assets::ContentRegistry& registry, std::string_view typeName,
                                         Object& object, std::string_view json, const std::string& file,
                                         const std::string& fieldPath) {
  ReadComponent read;
  const assets::ContentRegistry::ComponentType* type = registry.FindComponent(typeName);
  if (!type) {
    read.problems.push_back("no component type \"" + std::string(typeName) + "\"");
    return read;
  }
  read.component = &type->add(object);
  std::vector<assets::ContentProblem> problems;
  NoAssets none;
  assets::ReadContext context{file, &problems, &none, nullptr};
  const json::Value value = json::Parse(std::string(json));
  assets::FieldReader fields(value, fieldPath, context);
  type->read(*read.component, fields);
  fields.ReportUnknownFields();
  for (const auto& problem : problems) read.problems.push_back(problem.Line());
  return read;
}

}  // namespace fl::test

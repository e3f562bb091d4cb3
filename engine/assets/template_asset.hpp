#pragma once

#include <string>
#include <vector>

#include "engine/assets/content_problem.hpp"
#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_reader.hpp"
#include "engine/assets/object_tree.hpp"
#include "engine/scene/templates.hpp"

namespace fl::assets {

// Where a template or scene came from and what its readers may reach.
struct TreeOrigin {
  std::string name;
  std::string file;
  const ContentRegistry* registry = nullptr;
  const AssetLookup* assets = nullptr;
};

// A ready-made object tree from content/templates/. Instantiating it builds the tree and sets the
// components' fields; the scene then awakes it. Its root is named after the asset unless it says otherwise.
class TemplateAsset final : public ObjectTemplate {
 public:
  TemplateAsset() = default;
  TemplateAsset(const TemplateAsset&) = delete;
  TemplateAsset& operator=(const TemplateAsset&) = delete;

  const std::string& Name() const { return origin_.name; }

  // Throws ContentError if the content no longer fits (it was checked when the database loaded).
  Object& Build(Scene& scene, Transform* parent) const override;
  // Builds the tree, adding any problem to `problems` instead of throwing.
  Object& BuildInto(Scene& scene, Transform* parent, std::vector<ContentProblem>& problems) const;

  // Reads the tree's structure from `document`; component fields are read when it is built.
  void Read(TreeOrigin origin, json::Value document, std::vector<ContentProblem>& problems);
  // Templates nested anywhere inside this one.
  std::vector<const TemplateAsset*> NestedTemplates() const;

 private:
  TreeOrigin origin_;
  json::Value document_;
  ObjectNode root_;
};

}  // namespace fl::assets

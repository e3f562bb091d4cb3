/*
 * Reads a scene document into a list of root nodes and builds them into a scene on request. Read
 * must come first, since it stores the registry, the document and the nodes that BuildInto uses.
 */
#include "engine/assets/scene_asset.hpp"

namespace fl::assets {

void SceneAsset::Build(Scene& scene) const {
  std::vector<ContentProblem> problems;
  BuildInto(scene, nullptr, problems);
  // Thrown after all roots are built and resolved, so the error carries all problems found.
  if (!problems.empty()) throw ContentError(std::move(problems));
}

// All roots share one builder and are resolved together at the end, so a component under one root
// can refer to an object under another.
void SceneAsset::BuildInto(Scene& scene, Transform* parent, std::vector<ContentProblem>& problems) const {
  ObjectTreeBuilder builder(scene, *origin_.registry, {origin_.file, &problems, origin_.assets, nullptr});
  std::vector<Object*> roots;
  for (const ObjectNode& node : objects_) roots.push_back(&builder.Build(node, parent));
  builder.ResolveReferences(roots);
}

void SceneAsset::Read(TreeOrigin origin, json::Value document, std::vector<ContentProblem>& problems) {
  origin_ = std::move(origin);
  document_ = std::move(document);
  ReadContext context{origin_.file, &problems, origin_.assets, nullptr};
  FieldReader fields(document_, "", context);
  const ContentRegistry& registry = *origin_.registry;
  fields.Required("objects", objects_, [&registry](ObjectNode& node, FieldReader& nodeFields) {
    ReadObjectNode(nodeFields, registry, true, node);
  });
  fields.ReportUnknownFields();
}

std::vector<const TemplateAsset*> SceneAsset::NestedTemplates() const {
  std::vector<const TemplateAsset*> nested;
  for (const ObjectNode& node : objects_) CollectNestedTemplates(node, nested);
  return nested;
}

}  // namespace fl::assets

/*
 * Reads one template document into a root node and builds a fresh object tree from it on each
 * call. Read must come first, because building uses the stored origin and nodes.
 */
#include "engine/assets/template_asset.hpp"

namespace fl::assets {

Object& TemplateAsset::Build(Scene& scene, Transform* parent) const {
  std::vector<ContentProblem> problems;
  Object& root = BuildInto(scene, parent, problems);
  if (!problems.empty()) throw ContentError(std::move(problems));
  return root;
}

Object& TemplateAsset::BuildInto(Scene& scene, Transform* parent,
                                 std::vector<ContentProblem>& problems) const {
  ObjectTreeBuilder builder(scene, *origin_.registry, {origin_.file, &problems, origin_.assets, nullptr});
  Object& root = builder.Build(root_, parent);
  // Resolved before returning, so references stay within this template and a caller may rename the
  // root afterwards.
  builder.ResolveReferences(root);
  return root;
}

void TemplateAsset::Read(TreeOrigin origin, json::Value document, std::vector<ContentProblem>& problems) {
  origin_ = std::move(origin);
  // Stored before reading, since the component entries point into document_.
  document_ = std::move(document);
  ReadContext context{origin_.file, &problems, origin_.assets, nullptr};
  FieldReader fields(document_, "", context);
  ReadObjectNode(fields, *origin_.registry, false, root_);
  fields.ReportUnknownFields();
  // A root that nests a template gets no default here, so it keeps the name that template gave it.
  if (!root_.name && !root_.nested) root_.name = origin_.name;
}

std::vector<const TemplateAsset*> TemplateAsset::NestedTemplates() const {
  std::vector<const TemplateAsset*> nested;
  CollectNestedTemplates(root_, nested);
  return nested;
}

}  // namespace fl::assets

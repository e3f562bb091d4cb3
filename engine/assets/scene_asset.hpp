#pragma once

#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"

namespace fl::assets {

// A loadable scene from content/scenes/: {"objects": [object trees]}. Object paths in its components'
// fields start with the name of a root object ("Rig/Main Camera").
class SceneAsset final : public SceneDescription {
 public:
  SceneAsset() = default;
  SceneAsset(const SceneAsset&) = delete;
  SceneAsset& operator=(const SceneAsset&) = delete;

  const std::string& Name() const override { return origin_.name; }
  // Throws ContentError if the content no longer fits (it was checked when the database loaded).
  void Build(Scene& scene) const override;
  // Builds every root under `parent`, adding any problem to `problems` instead of throwing.
  void BuildInto(Scene& scene, Transform* parent, std::vector<ContentProblem>& problems) const;

  void Read(TreeOrigin origin, json::Value document, std::vector<ContentProblem>& problems);
  std::vector<const TemplateAsset*> NestedTemplates() const;

 private:
  TreeOrigin origin_;
  json::Value document_;
  std::vector<ObjectNode> objects_;
};

}  // namespace fl::assets

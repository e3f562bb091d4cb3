/*
 * Gathers the templates that some template or scene nests, then goes through the content listing
 * and builds each scene and each remaining template under its own holder, passing the two to
 * `visit`. The scratch scene is local to the call, so a callback must not keep the holder.
 */
#include "engine/assets/content_trees.hpp"

#include <set>
#include <vector>

#include "engine/assets/scene_asset.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/scene/scene.hpp"

namespace fl::assets {

void ForEachOutermostTree(
    const ContentDatabase& content,
    const std::function<void(const ContentDatabase::Listing& tree, Object& holder)>& visit) {
  // Templates are matched by address, so a template nested in several places is still one entry.
  std::set<const TemplateAsset*> nested;
  for (const TemplateAsset* asset : content.GetAll<TemplateAsset>()) {
    for (const TemplateAsset* inner : asset->NestedTemplates()) nested.insert(inner);
  }
  for (const SceneAsset* asset : content.GetAll<SceneAsset>()) {
    for (const TemplateAsset* inner : asset->NestedTemplates()) nested.insert(inner);
  }
  Scene scratch;
  std::vector<ContentProblem> problems;  // none: the content loaded cleanly before checks run
  for (const ContentDatabase::Listing& asset : content.List()) {
    const bool isTemplate = asset.kind == ContentRegistry::kTemplatesFolder;
    if (!isTemplate && asset.kind != ContentRegistry::kScenesFolder) continue;
    const TemplateAsset* tree = isTemplate ? &content.Get<TemplateAsset>(asset.name) : nullptr;
    if (tree && nested.count(tree) != 0) continue;
    Object& holder = scratch.CreateObject("content check");
    // Done before building, so the tree's components arrive under an inactive parent.
    holder.SetActive(false);
    if (tree) {
      tree->BuildInto(scratch, &holder.GetTransform(), problems);
    } else {
      content.Get<SceneAsset>(asset.name).BuildInto(scratch, &holder.GetTransform(), problems);
    }
    visit(asset, holder);
  }
}

}  // namespace fl::assets

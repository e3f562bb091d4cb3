/*
 * Submits the mesh once per non-null material, each time with the object's current world matrix
 * and the renderer's sorting order; without a mesh it submits nothing.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/scene/transform.hpp"

namespace fl {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
  SetSharedMaterial(std::move(material));
}

void MeshRenderer::CollectDraws(DrawCollector& collector) {
  if (!mesh_) return;
  const glm::mat4 model = GetTransform().LocalToWorldMatrix();
  for (const auto& material : SharedMaterials()) {
    if (material) collector.Add(*mesh_, *material, model, SortingOrder());
  }
}

}  // namespace fl

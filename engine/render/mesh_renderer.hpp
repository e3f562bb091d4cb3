#pragma once

#include <memory>

#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"

namespace fl {

// Draws a mesh with the renderer's materials. Several materials draw the same mesh once each (layered looks).
class MeshRenderer : public RenderComponent {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  void CollectDraws(DrawCollector& collector) override;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace fl

/*
 * Builds a fresh quad for the sprite on each collection, with the tint stored in its vertices.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/scene/transform.hpp"

namespace fl {

void SpriteRenderer::CollectDraws(DrawCollector& collector) {
  if (!sprite_ || !sprite_->texture) return;
  if (!material_) {
    material_ = Material::MakeTransparent(Color::White, "sprite");
    material_->SetDoubleSided(true);
  }
  material_->SetMainTexture(sprite_->texture);
  const glm::vec2 size = sprite_->WorldSize();
  // Puts the pivot at the object's origin: size (2, 1) with pivot (0.5, 0.5) starts at (-1, -0.5).
  const glm::vec2 low = -sprite_->pivot * size;
  const glm::vec4 uv = sprite_->UvRect();
  const glm::vec4 tint(color.r, color.g, color.b, color.a);
  Mesh& mesh = collector.NewFrameMesh();
  // The bottom corners take uv.w and the top ones uv.y, as v grows downward.
  const std::uint32_t a = mesh.AddVertex({{low.x, low.y, 0}, {0, 0, -1}, {uv.x, uv.w}, tint});
  const std::uint32_t b = mesh.AddVertex({{low.x + size.x, low.y, 0}, {0, 0, -1}, {uv.z, uv.w}, tint});
  const std::uint32_t c =
      mesh.AddVertex({{low.x + size.x, low.y + size.y, 0}, {0, 0, -1}, {uv.z, uv.y}, tint});
  const std::uint32_t d = mesh.AddVertex({{low.x, low.y + size.y, 0}, {0, 0, -1}, {uv.x, uv.y}, tint});
  mesh.AddQuad(a, b, c, d);
  // A material assigned to slot 0 takes the place of the built-in one.
  collector.Add(mesh, MaterialOr(0, *material_), GetTransform().LocalToWorldMatrix(), SortingOrder(), true);
}

}  // namespace fl

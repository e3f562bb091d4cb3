/*
 * Gives UI graphics their final tint and their textured quads. CrossFadeColor runs a tween that
 * writes the multiplying colour, DrawColor combines it with the designed one, and AddQuad turns a
 * pixel rectangle into a four-corner mesh for the collector. The material is made on the first
 * visible quad and kept by the graphic.
 */
#include "engine/ui/graphic.hpp"

#include "engine/render/texture.hpp"
#include "engine/time/tween.hpp"

namespace fl {

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale) {
  // The running tween has to stop first, even for an immediate change, or it would go on writing
  // crossFade_ over the new value.
  fade_.Kill();
  if (duration <= 0.f) {
    crossFade_ = target;
    return;
  }
  fade_ = Tween::Color(
              *this, [this] { return crossFade_; }, [this](const Color& value) { crossFade_ = value; },
              target, duration)
              .SetEase(EaseType::Linear)
              .SetUpdate(ignoreTimeScale ? TimeKind::Real : TimeKind::Game);
}

Color Graphic::DrawColor() const {
  return {color_.r * crossFade_.r, color_.g * crossFade_.g, color_.b * crossFade_.b, color_.a * crossFade_.a};
}

void Graphic::AddQuad(UiDrawContext& context, const Rect& pixelRect, const glm::vec4& uv, const Color& color,
                      const std::shared_ptr<Texture>& texture) {
  const float alpha = color.a * context.alpha;
  // An invisible or empty quad leaves here, before a material is made or a sorting number is used.
  if (alpha <= 0.f || pixelRect.width == 0.f || pixelRect.height == 0.f) return;
  if (!material_) {
    material_ = Material::MakeTransparent(Color::White, "ui");
    material_->SetShader(ShaderKind::Unlit);
    material_->SetDoubleSided(true);
  }
  if (material_->MainTexture() != texture) material_->SetMainTexture(texture);

  Mesh& mesh = context.collector.NewFrameMesh();
  const glm::vec4 tint(color.r, color.g, color.b, alpha);
  const float x0 = pixelRect.xMin(), x1 = pixelRect.xMax(), y0 = pixelRect.yMin(), y1 = pixelRect.yMax();
  const glm::vec3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  // v counts from the top row, so the bottom corners take vMax.
  const glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
  std::uint32_t index[4];
  for (int i = 0; i < 4; ++i) index[i] = mesh.AddVertex({corners[i], {0, 0, -1}, uvs[i], tint});
  mesh.AddQuad(index[0], index[1], index[2], index[3]);
  // Raising the shared counter puts the next quad drawn with this context one number higher.
  context.collector.Add(mesh, *material_, glm::mat4(1.f), context.sortingOrder++, true);
}

}  // namespace fl

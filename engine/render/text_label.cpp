/*
 * Draws text as a textured quad. The setters only mark the label dirty; GetTexture rasterizes
 * again on the next request, so several changes between two draws cost one rasterization.
 * LocalRect derives the quad's size and place from that texture, and CollectDraws rebuilds the
 * quad when they change.
 */
#include "engine/render/text_label.hpp"

#include <cmath>

#include "engine/render/font.hpp"
#include "engine/scene/transform.hpp"

namespace fl {

void TextLabel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void TextLabel::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  dirty_ = true;
}

void TextLabel::SetColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  dirty_ = true;
}

// Measures the text without making a texture, using the same rounded font size as GetTexture.
float TextLabel::Width() const {
  if (text_.empty()) return 0.f;
  return static_cast<float>(text::MeasureWidth(text_, static_cast<int>(std::lround(fontSize_)))) * Scale();
}

std::shared_ptr<Texture> TextLabel::GetTexture() {
  if (!dirty_) return texture_;
  dirty_ = false;
  Image image = text::Rasterize(text_, static_cast<int>(std::lround(fontSize_)), color_);
  if (image.Empty()) {
    texture_.reset();
  } else if (texture_) {
    // Refills the existing texture, so whoever already holds it sees the new text.
    texture_->SetImage(std::move(image));
  } else {
    texture_ = std::make_shared<Texture>(std::move(image), "text");
  }
  return texture_;
}

Rect TextLabel::LocalRect() {
  const std::shared_ptr<Texture> texture = GetTexture();
  if (!texture) return {};
  const float width = static_cast<float>(texture->Width()) * Scale();
  const float height = static_cast<float>(texture->Height()) * Scale();
  // The origin is the left edge, right edge or middle of the text: a width of 3 starts at 0, -3 or
  // -1.5.
  const float left = alignment_ == TextAlignment::Left    ? 0.f
                     : alignment_ == TextAlignment::Right ? -width
                                                          : -width * 0.5f;
  return {left, -height * 0.5f, width, height};
}

void TextLabel::CollectDraws(DrawCollector& collector) {
  const std::shared_ptr<Texture> texture = GetTexture();
  if (!texture) return;
  // White, because the label's colour is already in the rasterized image.
  if (!material_) material_ = Material::MakeTransparent(Color::White, "text");
  material_->SetMainTexture(texture);
  material_->SetDoubleSided(true);

  const Rect rect = LocalRect();
  const float width = rect.width;
  const float height = rect.height;
  const float left = rect.x;
  const float bottom = rect.y;
  // The extents reveal a new size but not a shift. Going from left to right alignment keeps them
  // equal, so the first vertex's x is compared as well.
  if (quad_.Empty() || quad_.GetBounds().extents != glm::vec3(width * 0.5f, height * 0.5f, 0.f) ||
      quad_.Vertices()[0].position.x != left) {
    quad_.Clear();
    const glm::vec3 corners[4] = {{left, bottom, 0},
                                  {left + width, bottom, 0},
                                  {left + width, bottom + height, 0},
                                  {left, bottom + height, 0}};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::uint32_t index[4];
    for (int i = 0; i < 4; ++i) index[i] = quad_.AddVertex({corners[i], {0, 0, -1}, uvs[i], glm::vec4(1.f)});
    quad_.AddQuad(index[0], index[1], index[2], index[3]);
  }
  collector.Add(quad_, *material_, GetTransform().LocalToWorldMatrix(), SortingOrder());
}

}  // namespace fl

#pragma once

#include <memory>
#include <string>

#include "engine/core/color.hpp"
#include "engine/core/rect.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"

namespace fl {

enum class TextAlignment { Left, Center, Right };

// A line (or lines) of text. In the world it lies in the object's XY plane, read from -Z (facing a camera
// that looks along +Z), `fontSize` pixels tall at `worldUnitsPerPixel`. With `screenSpace` the object's
// position is in screen pixels from the bottom left and the label draws over every camera.
class TextLabel : public RenderComponent {
 public:
  bool screenSpace = false;
  float worldUnitsPerPixel = 0.01f;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

  // Width of the text in world units (pixels for screen text).
  float Width() const;
  // The drawn text as a texture (rebuilt when text, size or colour changed); nullptr for empty text.
  std::shared_ptr<Texture> GetTexture();
  // The quad the text is drawn on, in the object's XY plane (pixels for screen text); empty for empty text.
  Rect LocalRect();

  void CollectDraws(DrawCollector& collector) override;

 private:
  float Scale() const { return screenSpace ? 1.f : worldUnitsPerPixel; }

  std::string text_;
  float fontSize_ = 36.f;
  Color color_ = Color::White;
  TextAlignment alignment_ = TextAlignment::Center;
  bool dirty_ = true;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<Material> material_;
  Mesh quad_{"text quad"};
};

}  // namespace fl

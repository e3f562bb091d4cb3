/*
 * Measures a string and draws it as one textured quad. Draw turns the text into a glyph image at
 * the current pixel size, keeps it as a texture and rasterises again when the text or that size
 * differs from what the texture was made for. The image is then aligned inside the given rectangle
 * and queued through AddQuad.
 */
#include "engine/ui/ui_text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/font.hpp"
#include "engine/render/texture.hpp"

namespace fl {

float UiText::PreferredWidth() const {
  if (text_.empty()) return 0.f;
  // Measured at the font size rounded to a whole number, without the canvas scale, so 31.6
  // measures as 32.
  return static_cast<float>(text::MeasureWidth(text_, static_cast<int>(std::lround(fontSize_))));
}

void UiText::Draw(UiDrawContext& context, const Rect& pixelRect) {
  if (text_.empty()) return;
  // 32 units at 1.5 pixels per unit give 48 pixels; a tiny scale that rounds to 0 is lifted to 1.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * context.pixelsPerUnit.y)));
  if (!texture_ || rasterText_ != text_ || rasterSize_ != pixelSize) {
    // White glyphs, tinted per vertex: colour changes and fades need no new texture.
    Image image = text::Rasterize(text_, pixelSize, Color::White);
    rasterText_ = text_;
    rasterSize_ = pixelSize;
    if (image.Empty()) {
      texture_.reset();
      return;
    }
    if (texture_) {
      texture_->SetImage(std::move(image));
    } else {
      texture_ = std::make_shared<Texture>(std::move(image), "ui text");
    }
  }
  if (!texture_) return;
  const float width = static_cast<float>(texture_->Width());
  const float height = static_cast<float>(texture_->Height());
  // With start 10, span 100 and size 40 this gives 10 for Start, 70 for End and 40 for Center.
  auto place = [](Align align, float start, float span, float size) {
    switch (align) {
      case Align::Start:
        return start;
      case Align::End:
        return start + span - size;
      case Align::Center:
        break;
    }
    return start + (span - size) * 0.5f;
  };
  // Whole pixels keep the glyphs crisp.
  const float x = std::round(place(horizontal, pixelRect.xMin(), pixelRect.width, width));
  // Start of the vertical axis is the top: text reads downwards from it.
  const float y =
      std::round(vertical == Align::Start ? pixelRect.yMax() - height
                 : vertical == Align::End ? pixelRect.yMin()
                                          : pixelRect.yMin() + (pixelRect.height - height) * 0.5f);
  AddQuad(context, {x, y, width, height}, {0.f, 0.f, 1.f, 1.f}, DrawColor(), texture_);
}

}  // namespace fl

/*
 * Draws a sprite or a plain colour as one quad. Draw first fits the rectangle to the sprite's
 * aspect, then cuts rectangle and texture coordinates for a filled image, and passes both to
 * AddQuad. The order matters: the fill is a share of the fitted picture, not of the whole element.
 */
#include "engine/ui/ui_image.hpp"

#include <algorithm>

#include "engine/ui/rect_transform.hpp"

namespace fl {

void UiImage::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

void UiImage::SetNativeSize() {
  if (!sprite_) return;
  if (auto* rect = GetComponent<RectTransform>()) {
    // A sprite 64 pixels wide at 200 pixels per unit becomes 32 canvas units wide.
    const float unitsPerPixel = 100.f / sprite_->pixelsPerUnit;
    rect->sizeDelta = glm::vec2(sprite_->region.width, sprite_->region.height) * unitsPerPixel;
  }
}

void UiImage::Draw(UiDrawContext& context, const Rect& pixelRect) {
  Rect rect = pixelRect;
  glm::vec4 uv = sprite_ ? sprite_->UvRect() : glm::vec4(0.f, 0.f, 1.f, 1.f);
  // The height checks keep the two aspect ratios from dividing by zero.
  if (preserveAspect && sprite_ && sprite_->region.height > 0.f && rect.height > 0.f) {
    const float spriteAspect = sprite_->region.width / sprite_->region.height;
    // A square sprite in a 200 by 100 rectangle becomes 100 wide and moves 50 to the right.
    if (rect.width / rect.height > spriteAspect) {
      const float width = rect.height * spriteAspect;
      rect = {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
    } else {
      const float height = rect.width / spriteAspect;
      rect = {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
    }
  }
  if (type == Type::Filled) {
    // Rectangle and uv shrink by the same fraction, so the picture is cropped and not squeezed:
    // 0.25 of 200 pixels shows 50 pixels and a quarter of the u range.
    const float f = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
      const float width = rect.width * f;
      const float uWidth = (uv.z - uv.x) * f;
      if (fillFromEnd) {
        rect = {rect.x + rect.width - width, rect.y, width, rect.height};
        uv.x = uv.z - uWidth;
      } else {
        rect.width = width;
        uv.z = uv.x + uWidth;
      }
    } else {
      const float height = rect.height * f;
      const float vHeight = (uv.w - uv.y) * f;
      if (fillFromEnd) {
        rect = {rect.x, rect.y + rect.height - height, rect.width, height};
        uv.w = uv.y + vHeight;  // the top rows
      } else {
        rect.height = height;
        uv.y = uv.w - vHeight;  // the bottom rows
      }
    }
  }
  AddQuad(context, rect, uv, DrawColor(), sprite_ ? sprite_->texture : nullptr);
}

}  // namespace fl

#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/render/image.hpp"

namespace fl {

// Text drawing through SDL2_ttf with one font that covers Latin and CJK. Fonts open on first use per pixel
// size and stay open for the process. Main thread only.
namespace text {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The font file in use; set it before the first text is drawn.
void SetFontPath(std::string path);

// The text (UTF-8, lines split at '\n') in `color` on a transparent background, `pixelSize` pixels per em.
// Empty text gives an empty image. Throws ImageError when the font cannot be opened.
Image Rasterize(std::string_view utf8, int pixelSize, const Color& color = Color::White);
// Width in pixels of the widest line.
int MeasureWidth(std::string_view utf8, int pixelSize);
// Whether the font has a glyph for the code point.
bool HasGlyph(char32_t codePoint);

}  // namespace text
}  // namespace fl

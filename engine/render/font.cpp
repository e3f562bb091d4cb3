/*
 * Draws and measures UTF-8 text with SDL2_ttf. The public functions share one lazily created
 * library object, which starts SDL2_ttf and opens a font the first time a pixel size is asked for.
 * Failures to start the library or open the font are thrown as ImageError.
 */
#include "engine/render/font.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace fl::text {

namespace {

class FontLibrary {
 public:
  // Fonts have to be closed before TTF_Quit, which runs only if TTF_Init succeeded.
  ~FontLibrary() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (started_) TTF_Quit();
  }

  void SetPath(std::string path) {
    // The cache is keyed by size alone, so fonts from the old path must go or Get would keep
    // returning them.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    path_ = std::move(path);
  }

  TTF_Font* Get(int pixelSize) {
    // Clamping before the lookup makes sizes 0 and 1 share one entry, and 1000 share that of 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (!started_) {
      if (TTF_Init() != 0) throw ImageError(std::string("cannot start the font library: ") + TTF_GetError());
      started_ = true;
    }
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!font) throw ImageError("cannot open the font " + path_ + ": " + TTF_GetError());
    fonts_.emplace(pixelSize, font);
    return font;
  }

 private:
  std::string path_ = kDefaultFontPath;
  std::map<int, TTF_Font*> fonts_;
  bool started_ = false;
};

FontLibrary& Library() {
  static FontLibrary library;
  return library;
}

}  // namespace

void SetFontPath(std::string path) {
  Library().SetPath(std::move(path));
}

Image Rasterize(std::string_view utf8, int pixelSize, const Color& color) {
  if (utf8.empty()) return {};
  TTF_Font* font = Library().Get(pixelSize);
  // The C API needs a terminating null, which a string_view does not promise.
  const std::string text(utf8);
  // Drawn white, then tinted, so colour and alpha stay exact per pixel.
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!rendered) throw ImageError(std::string("cannot draw text: ") + TTF_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) throw ImageError(std::string("cannot convert text pixels: ") + SDL_GetError());
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  auto& pixels = image.Pixels();
  const auto channel = [](float c) {
    return static_cast<std::uint8_t>(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f);
  };
  const std::uint8_t tint[4] = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  for (int y = 0; y < rgba->h; ++y) {
    // The surface's pitch may exceed width * 4, so rows are stepped by pitch while the image is
    // packed.
    const std::uint8_t* row = source + static_cast<std::size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * rgba->w + x) * 4];
      // The product is scaled back to a byte: coverage 128 with tint alpha 128 gives 64.
      for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(row[x * 4 + c] * tint[c] / 255);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

int MeasureWidth(std::string_view utf8, int pixelSize) {
  TTF_Font* font = Library().Get(pixelSize);
  int widest = 0;
  std::size_t start = 0;
  while (start <= utf8.size()) {
    // Without another newline, find returns npos and min turns it into the text's end. For "a\nbb"
    // the lines span 0-1 and 2-4, then start becomes 5 and the loop ends.
    const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
    const std::string line(utf8.substr(start, end - start));
    int width = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &width, nullptr) == 0)
      widest = std::max(widest, width);
    start = end + 1;
  }
  return widest;
}

bool HasGlyph(char32_t codePoint) {
  return TTF_GlyphIsProvided32(Library().Get(16), codePoint) != 0;
}

}  // namespace fl::text

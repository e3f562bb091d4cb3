/*
 * Keeps pictures as packed RGBA bytes and converts to and from float colours at the edges, with
 * clamping and rounding on the way in. Files and memory buffers are decoded by stb_image, forced
 * to four channels, and both paths end in one helper that copies the result or turns a failure
 * into ImageError. Blending is built on the pixel getter and setter, so it shares their handling
 * of coordinates outside the picture.
 */
#include "engine/render/image.hpp"

#include <algorithm>
#include <cmath>

#include <stb_image.h>
#include <stb_image_write.h>

namespace fl {

namespace {

std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

// Takes over a buffer allocated by stb_image, which returns null on failure. `data` must hold four
// bytes per pixel.
Image FromStb(unsigned char* data, int width, int height, const std::string& what) {
  if (!data) throw ImageError(what + ": " + stbi_failure_reason());
  Image image(width, height);
  std::copy(data, data + static_cast<std::size_t>(width) * height * 4, image.Pixels().begin());
  stbi_image_free(data);
  return image;
}

}  // namespace

Image::Image(int width, int height, Color fill) : width_(width), height_(height) {
  if (width < 0 || height < 0) throw ImageError("an image cannot have a negative size");
  // Widening the first factor makes the whole product std::size_t, so it is not computed in int.
  pixels_.resize(static_cast<std::size_t>(width) * height * 4);
  const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = rgba[i % 4];
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear;
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Image::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

// Stored colours are not premultiplied, so the weighted sum is divided by the resulting alpha.
// Half-covered red over opaque blue gives outA = 1 and (0.5, 0, 0.5).
void Image::BlendPixel(int x, int y, const Color& color, float amount) {
  const float srcA = std::clamp(color.a * amount, 0.f, 1.f);
  if (srcA <= 0.f) return;
  const Color dst = GetPixel(x, y);
  const float outA = srcA + dst.a * (1.f - srcA);
  if (outA <= 0.f) return;
  auto mix = [&](float s, float d) {
    return (s * srcA + d * dst.a * (1.f - srcA)) / outA;
  };
  SetPixel(x, y, {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA});
}

void Image::FlipVertically() {
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  // Stops at half the height: with 5 rows, 0 and 4 swap, 1 and 3 swap, and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    std::swap_ranges(pixels_.begin() + y * row, pixels_.begin() + (y + 1) * row,
                     pixels_.begin() + (height_ - 1 - y) * row);
  }
}

Image LoadImageFile(const std::filesystem::path& path) {
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; `channels` only receives the file's own
  // count.
  unsigned char* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  return FromStb(data, width, height, "cannot read image " + path.string());
}

Image DecodeImage(const std::vector<std::uint8_t>& bytes) {
  int width = 0, height = 0, channels = 0;
  unsigned char* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  return FromStb(data, width, height, "cannot decode image");
}

void WritePng(const Image& image, const std::filesystem::path& path) {
  if (image.Empty()) throw ImageError("cannot write an empty image to " + path.string());
  if (!stbi_write_png(path.string().c_str(), image.Width(), image.Height(), 4, image.Pixels().data(),
                      image.Width() * 4)) {
    throw ImageError("cannot write " + path.string());
  }
}

}  // namespace fl

#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/color.hpp"

namespace fl {

// Raised for image files that cannot be read or written, and for bad image descriptions.
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An RGBA picture with 8 bits per channel, stored row by row from the top row down.
class Image {
 public:
  Image() = default;
  // A picture filled with `fill`. Throws ImageError for a negative size.
  Image(int width, int height, Color fill = Color::Clear);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::vector<std::uint8_t>& Pixels() { return pixels_; }

  // Pixel (x, y) counted from the top left; out-of-range reads give transparent black.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  // Draws `color` over the pixel with coverage `amount` in [0, 1] (source-over blending).
  void BlendPixel(int x, int y, const Color& color, float amount);
  // Turns the rows upside down (GL reads pictures bottom row first).
  void FlipVertically();

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

// Reads a PNG (or any format stb_image knows) as RGBA. Throws ImageError.
Image LoadImageFile(const std::filesystem::path& path);
// Decodes an image held in memory. Throws ImageError.
Image DecodeImage(const std::vector<std::uint8_t>& bytes);
// Writes the image as PNG. Throws ImageError.
void WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace fl

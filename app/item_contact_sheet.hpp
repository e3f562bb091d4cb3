#pragma once

#include "engine/assets/content_database.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"

namespace fl::app {

// How the contact sheet fills a picture: a grid of cells, each an item as large as on a field tile (one
// world unit) with its name below.
struct ContactSheetLayout {
  static constexpr float kCellWidth = 1.3f;  // world units
  static constexpr float kNameHeight = 0.4f;
  static constexpr float kCellHeight = kCellWidth + kNameHeight;

  int columns = 1;
  int rows = 1;
  float pixelsPerUnit = 1.f;  // picture pixels per world unit
};

// The grid with the largest cells that holds `itemCount` items in a `width` × `height` pixel picture.
ContactSheetLayout LayOutContactSheet(int itemCount, int width, int height);

// A designer's contact sheet: every merge item template in a grid laid out for a `width` × `height` pixel
// picture, each named below, seen by its own camera (returned) that covers the whole screen. Everything
// else in the scene is deactivated.
Camera& BuildItemContactSheet(Scene& scene, const assets::ContentDatabase& content, int width, int height);

}  // namespace fl::app

#pragma once

#include <algorithm>

#include "engine/core/math.hpp"

namespace fl {

// An axis-aligned rectangle from its corner (x, y) spanning width and height. A negative size spans the
// other way; the edges below always report the smaller coordinate as the minimum.
struct Rect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  float xMin() const { return std::min(x, x + width); }
  float xMax() const { return std::max(x, x + width); }
  float yMin() const { return std::min(y, y + height); }
  float yMax() const { return std::max(y, y + height); }
  Vector2 Position() const { return {x, y}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Minimum edges inclusive, maximum edges exclusive, so neighbouring rects never both contain a point.
  bool Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace fl

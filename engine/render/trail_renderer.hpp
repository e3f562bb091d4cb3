#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/render/render_component.hpp"

namespace fl {

// A ribbon left behind by a moving object. While `emitting`, the object's position is recorded every frame it
// has moved at least `minVertexDistance`; points fade out after `time` seconds of game time.
class TrailRenderer : public RenderComponent {
 public:
  float time = 0.5f;
  float startWidth = 0.2f;
  float endWidth = 0.f;
  float minVertexDistance = 0.05f;
  bool emitting = true;

  // Colours from the head (newest point) to the tail, spread evenly; empty draws white.
  const std::vector<Color>& Colors() const { return colors_; }
  void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
  // The colour at `t` along the trail, 0 at the head.
  Color ColorAt(float t) const;

  void Clear() { points_.clear(); }
  int PointCount() const { return static_cast<int>(points_.size()); }

  void CollectDraws(DrawCollector& collector) override;

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    glm::vec3 position;
    double time;
  };
  std::deque<Point> points_;
  std::vector<Color> colors_;
  std::vector<glm::vec3> scratch_;
};

// A strip through a list of points (two for a beam), `widthMultiplier` wide, in world space or the object's.
class LineRenderer : public RenderComponent {
 public:
  float widthMultiplier = 0.1f;
  bool useWorldSpace = true;
  Color startColor = Color::White;
  Color endColor = Color::White;

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }
  // Throws std::out_of_range.
  void SetPosition(int index, const glm::vec3& position) {
    positions_.at(static_cast<std::size_t>(index)) = position;
  }
  const glm::vec3& GetPosition(int index) const { return positions_.at(static_cast<std::size_t>(index)); }
  void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }

  void CollectDraws(DrawCollector& collector) override;

 private:
  std::vector<glm::vec3> positions_{glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f)};
  std::vector<glm::vec3> scratch_;
};

}  // namespace fl

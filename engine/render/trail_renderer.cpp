/*
 * Builds ribbon meshes from lists of points, with colour and width following from a point's place
 * in the list. The trail records and expires its points in LateUpdate, after the frame's Update
 * calls have moved things, while the line draws the points it was given. Both gather world
 * positions in scratch_, which is why their meshes are added with an identity matrix.
 */
#include "engine/render/trail_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/billboard.hpp"
#include "engine/render/effect_materials.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

namespace {
glm::vec4 Vec(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

Color TrailRenderer::ColorAt(float t) const {
  if (colors_.empty()) return Color::White;
  if (colors_.size() == 1) return colors_[0];
  const float scaled = std::clamp(t, 0.f, 1.f) * static_cast<float>(colors_.size() - 1);
  // With three colours, t = 0.75 scales to 1.5, which is index 1 and a blend of 0.5. The cap
  // matters at t = 1: scaled is 2, but index stays 1 with a blend of 1, so index + 1 remains
  // inside the list.
  const auto index = std::min(static_cast<std::size_t>(scaled), colors_.size() - 2);
  return Lerp(colors_[index], colors_[index + 1], scaled - static_cast<float>(index));
}

void TrailRenderer::LateUpdate() {
  const double now = GetScene().GetClock().Time();
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  if (!emitting) return;
  const glm::vec3 position = GetTransform().Position();
  // New points go to the back, so the front is the oldest and expiry can stop at the first point
  // still young enough.
  if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance) {
    points_.push_back({position, now});
  } else {
    points_.back().time = now;  // standing still keeps the head fresh
  }
}

void TrailRenderer::CollectDraws(DrawCollector& collector) {
  // Fewer than two points make no strip, and `last` below would be 0 and used as a divisor.
  if (points_.size() < 2) return;
  scratch_.clear();
  // Walks from newest to oldest, so index 0 is the head, where ColorAt(0) and startWidth apply.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) scratch_.push_back(it->position);
  const float last = static_cast<float>(scratch_.size() - 1);
  Mesh& mesh = collector.NewFrameMesh();
  AddRibbon(
      mesh, scratch_, collector.CameraPosition(),
      [&](std::size_t i) { return Vec(ColorAt(static_cast<float>(i) / last)); },
      [&](std::size_t i) { return startWidth + (endWidth - startWidth) * static_cast<float>(i) / last; });
  collector.Add(mesh, MaterialOr(0, effects::RibbonMaterial()), glm::mat4(1.f), SortingOrder(), true);
}

void LineRenderer::CollectDraws(DrawCollector& collector) {
  if (positions_.size() < 2) return;
  scratch_.clear();
  const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
  for (const glm::vec3& position : positions_) {
    scratch_.push_back(useWorldSpace ? position : glm::vec3(toWorld * glm::vec4(position, 1.f)));
  }
  const float last = static_cast<float>(scratch_.size() - 1);
  Mesh& mesh = collector.NewFrameMesh();
  AddRibbon(
      mesh, scratch_, collector.CameraPosition(),
      [&](std::size_t i) { return Vec(Lerp(startColor, endColor, static_cast<float>(i) / last)); },
      [&](std::size_t) { return widthMultiplier; });
  collector.Add(mesh, MaterialOr(0, effects::RibbonMaterial()), glm::mat4(1.f), SortingOrder(), true);
}

}  // namespace fl

#pragma once

#include <glm/glm.hpp>

#include "engine/render/mesh.hpp"

namespace fl {

// Adds a camera-facing square of half size `halfSize` around `centre`.
void AddBillboard(Mesh& mesh, const glm::vec3& centre, float halfSize, const glm::vec3& right,
                  const glm::vec3& up, const glm::vec4& color);

// Adds a strip along `points` of the given widths, turned to face the camera at `cameraPosition`.
// `colorAt(i)` and `widthAt(i)` give each point's colour and width.
template <class ColorAt, class WidthAt>
void AddRibbon(Mesh& mesh, const std::vector<glm::vec3>& points, const glm::vec3& cameraPosition,
               ColorAt colorAt, WidthAt widthAt) {
  if (points.size() < 2) return;
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec3 along = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
    const glm::vec3 toCamera = cameraPosition - points[i];
    glm::vec3 side = glm::cross(along, toCamera);
    const float length = glm::length(side);
    side = length > 1e-6f ? side / length : glm::vec3(0.f, 1.f, 0.f);
    const float half = widthAt(i) * 0.5f;
    const glm::vec4 color = colorAt(i);
    const glm::vec3 normal = length > 1e-6f ? glm::normalize(toCamera) : glm::vec3(0.f, 0.f, -1.f);
    const float v = static_cast<float>(i) / static_cast<float>(points.size() - 1);
    const std::uint32_t a = mesh.AddVertex({points[i] - side * half, normal, {v, 1.f}, color});
    mesh.AddVertex({points[i] + side * half, normal, {v, 0.f}, color});
    if (i > 0) mesh.AddQuad(previous, previous + 1, a + 1, a);
    previous = a;
  }
}

}  // namespace fl

#include "engine/render/debug_line_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/scene/transform.hpp"

namespace fl {

namespace {

// What one camera needs to size and turn a line.
struct LineView {
  glm::mat4 view;
  glm::vec3 position;
  glm::vec3 forward;
  bool orthographic;
  float nearClip;
  // World units per pixel at depth 1 (perspective) or anywhere (orthographic).
  float unitsPerPixel;

  explicit LineView(const Camera& camera)
      : view(camera.ViewMatrix()),
        position(camera.GetTransform().Position()),
        forward(camera.GetTransform().Forward()),
        orthographic(camera.orthographic),
        nearClip(camera.nearClip) {
    const float pixelHeight = static_cast<float>(std::max(camera.PixelViewport().height, 1));
    const float viewHeight = orthographic ? 2.f * camera.orthographicSize
                                          : 2.f * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    unitsPerPixel = viewHeight / pixelHeight;
  }

  float UnitsPerPixelAt(const glm::vec3& point) const {
    if (orthographic) return unitsPerPixel;
    // Behind the near plane the quad is clipped away; its width there only has to stay finite.
    const float depth = std::max((view * glm::vec4(point, 1.f)).z, nearClip);
    return unitsPerPixel * depth;
  }

  glm::vec3 ToCamera(const glm::vec3& point) const { return orthographic ? -forward : position - point; }
};

glm::vec4 Vec(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace

void AddDebugLines(Mesh& mesh, std::span<const DebugLine> lines, const Camera& camera, float pixelWidth) {
  const LineView view(camera);
  for (const DebugLine& line : lines) {
    if (!camera.RendersLayer(line.layer)) continue;
    const glm::vec3 along = line.to - line.from;
    const glm::vec3 toCamera = view.ToCamera((line.from + line.to) * 0.5f);
    glm::vec3 side = glm::cross(along, toCamera);
    const float length = glm::length(side);
    // A line pointing straight at the camera shows as a dot: widen it sideways on screen.
    side = length > 1e-9f ? side / length : camera.GetTransform().Right();
    const glm::vec3 normal = glm::normalize(toCamera);
    const glm::vec3 fromHalf = side * (0.5f * pixelWidth * view.UnitsPerPixelAt(line.from));
    const glm::vec3 toHalf = side * (0.5f * pixelWidth * view.UnitsPerPixelAt(line.to));
    const glm::vec4 color = Vec(line.color);
    const std::uint32_t a = mesh.AddVertex({line.from - fromHalf, normal, {0.f, 1.f}, color});
    const std::uint32_t b = mesh.AddVertex({line.from + fromHalf, normal, {0.f, 0.f}, color});
    const std::uint32_t c = mesh.AddVertex({line.to + toHalf, normal, {1.f, 0.f}, color});
    const std::uint32_t d = mesh.AddVertex({line.to - toHalf, normal, {1.f, 1.f}, color});
    mesh.AddQuad(a, b, c, d);
  }
}

const Material& DebugLineMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto made = Material::MakeUnlit(Color::White, "debug line");
    made->SetDoubleSided(true);
    return made;
  }();
  return *material;
}

}  // namespace fl

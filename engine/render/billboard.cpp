/*
 * Appends one coloured, textured square to a mesh, spanned by the caller's right and up vectors,
 * whose lengths also scale it.
 */
#include "engine/render/billboard.hpp"

namespace fl {

void AddBillboard(Mesh& mesh, const glm::vec3& centre, float halfSize, const glm::vec3& right,
                  const glm::vec3& up, const glm::vec4& color) {
  const glm::vec3 r = right * halfSize, u = up * halfSize;
  const glm::vec3 normal = glm::cross(up, right);  // toward the camera in a left-handed frame
  // Corners run bottom left, bottom right, top right, top left, with v = 0 at the top.
  const std::uint32_t a = mesh.AddVertex({centre - r - u, normal, {0.f, 1.f}, color});
  const std::uint32_t b = mesh.AddVertex({centre + r - u, normal, {1.f, 1.f}, color});
  const std::uint32_t c = mesh.AddVertex({centre + r + u, normal, {1.f, 0.f}, color});
  const std::uint32_t d = mesh.AddVertex({centre - r + u, normal, {0.f, 0.f}, color});
  mesh.AddQuad(a, b, c, d);
}

}  // namespace fl

/*
 * Culls draws against one camera's frustum and files the survivors in that camera's pass. The
 * constructor derives the planes once, and Add tests each mesh against them before it records an
 * item and updates the list's counters.
 */
#include "engine/render/draw_collector.hpp"

#include <cmath>

namespace fl {

DrawCollector::DrawCollector(DrawList& list, CameraPass& pass, const glm::mat4& viewProjection,
                             const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                             const glm::vec3& cameraForward)
    : list_(list), pass_(pass), right_(cameraRight), up_(cameraUp), forward_(cameraForward) {
  // Frustum planes from the rows of the view-projection matrix (normals point inside).
  const glm::mat4 m = glm::transpose(viewProjection);
  // After the transpose m[i] is row i, so m[3] + m[0] expresses x >= -w in clip space and m[3] -
  // m[0] expresses x <= w.
  planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool DrawCollector::Visible(const Bounds& bounds, const glm::mat4& model) const {
  const glm::vec3 centre = glm::vec3(model * glm::vec4(bounds.center, 1.f));
  // Radius of the transformed box's bounding sphere.
  const float radius = glm::length(glm::vec3(glm::length(glm::vec3(model[0])) * bounds.extents.x,
                                             glm::length(glm::vec3(model[1])) * bounds.extents.y,
                                             glm::length(glm::vec3(model[2])) * bounds.extents.z));
  // With unit scale and extents (1, 2, 2) the radius is 3: a centre 3 units outside a plane is
  // kept, one 3.1 outside is culled.
  for (const glm::vec4& plane : planes_) {
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

void DrawCollector::Add(const Mesh& mesh, const Material& material, const glm::mat4& model, int sortingOrder,
                        bool dynamic) {
  if (mesh.Empty()) return;
  if (!Visible(mesh.GetBounds(), model)) {
    ++list_.stats.culled;
    return;
  }
  DrawItem item;
  item.mesh = &mesh;
  item.material = &material;
  item.model = model;
  item.sortingOrder = sortingOrder;
  item.dynamic = dynamic;
  const glm::vec3 position(model[3]);
  // Signed depth along the view direction, not the straight-line distance.
  item.distance = glm::dot(position - pass_.cameraPosition, forward_);
  if (material.Blend() == BlendMode::Opaque) {
    pass_.opaque.push_back(item);
  } else {
    pass_.transparent.push_back(item);
  }
  ++list_.stats.draws;
  list_.stats.triangles += mesh.TriangleCount();
}

}  // namespace fl

#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/draw_list.hpp"

namespace fl {

// What a renderer component sees while it adds its draws for one camera.
class DrawCollector {
 public:
  DrawCollector(DrawList& list, CameraPass& pass, const glm::mat4& viewProjection,
                const glm::vec3& cameraRight, const glm::vec3& cameraUp, const glm::vec3& cameraForward);

  const glm::vec3& CameraPosition() const { return pass_.cameraPosition; }
  const glm::vec3& CameraRight() const { return right_; }
  const glm::vec3& CameraUp() const { return up_; }
  const glm::vec3& CameraForward() const { return forward_; }
  // True for the screen overlay, where positions are pixels.
  bool ScreenSpace() const { return !pass_.lit; }

  // Adds a draw unless its bounds lie outside the camera's view.
  void Add(const Mesh& mesh, const Material& material, const glm::mat4& model, int sortingOrder,
           bool dynamic = false);
  // A mesh to fill for this frame only; pass it to Add with dynamic = true.
  Mesh& NewFrameMesh() { return list_.NewFrameMesh(); }

 private:
  bool Visible(const Bounds& bounds, const glm::mat4& model) const;

  DrawList& list_;
  CameraPass& pass_;
  std::array<glm::vec4, 6> planes_;
  glm::vec3 right_, up_, forward_;
};

}  // namespace fl

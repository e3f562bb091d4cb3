#pragma once

#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace fl {

// A mesh renderer drawing one procedural shape with its own toon material, so content templates can build
// looks from primitives.
class PrimitiveMeshRenderer : public MeshRenderer {
 public:
  enum class Shape { Box, Sphere, Capsule, Cylinder, Cone };

  // Box: full size. Sphere: x is the diameter. Capsule, cylinder and cone: x is the diameter, y the height.
  void Build(Shape shape, const glm::vec3& size, const Color& color, bool unlit);
};

}  // namespace fl

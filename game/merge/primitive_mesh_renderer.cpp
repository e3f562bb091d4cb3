/*
 * Turns a shape, size and colour into a mesh and material for the renderer. Meshes come from a
 * static cache shared by all instances, while the material is made anew on each build.
 */
#include "game/merge/primitive_mesh_renderer.hpp"

#include <map>
#include <memory>
#include <tuple>

#include "engine/render/material.hpp"
#include "engine/render/primitives.hpp"

namespace fl {

namespace {

std::shared_ptr<const Mesh> MakeMesh(PrimitiveMeshRenderer::Shape shape, const glm::vec3& size) {
  using Shape = PrimitiveMeshRenderer::Shape;
  // The width is a diameter, so a size.x of 1 gives a radius of 0.5; size.z matters only to the
  // box.
  const float radius = size.x * 0.5f;
  switch (shape) {
    case Shape::Box:
      return primitives::Box(size);
    case Shape::Sphere:
      return primitives::Sphere(radius);
    case Shape::Capsule:
      // A capsule's two round caps alone take up one diameter, so the height is raised to at least
      // that: x 1 and y 0.5 give a height of 1.
      return primitives::Capsule(radius, std::max(size.y, size.x));
    case Shape::Cylinder:
      return primitives::Cylinder(radius, size.y);
    case Shape::Cone:
      return primitives::Cone(radius, size.y);
  }
  // Reached only for a value outside the enumerators; a box keeps the result a real mesh.
  return primitives::Box(size);
}

// Items are built many times over; equal shapes share one mesh.
std::shared_ptr<const Mesh> SharedMesh(PrimitiveMeshRenderer::Shape shape, const glm::vec3& size) {
  using Key = std::tuple<int, float, float, float>;
  static std::map<Key, std::shared_ptr<const Mesh>> meshes;
  // Sizes are compared exactly and in full, so two spheres of equal x but different y get separate
  // entries.
  const Key key{static_cast<int>(shape), size.x, size.y, size.z};
  auto found = meshes.find(key);
  if (found == meshes.end()) found = meshes.emplace(key, MakeMesh(shape, size)).first;
  return found->second;
}

}  // namespace

void PrimitiveMeshRenderer::Build(Shape shape, const glm::vec3& size, const Color& color, bool unlit) {
  SetMesh(SharedMesh(shape, size));
  // Each instance gets its own material so an item's upgrade look never reaches other items.
  SetSharedMaterial(unlit ? Material::MakeUnlit(color) : Material::MakeToon(color));
}

}  // namespace fl

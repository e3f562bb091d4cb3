/*
 * Builds meshes vertex by vertex. The round shapes share one scheme: AddRing lays a circle of
 * vertices around Y and returns its first index, JoinRings stitches two such circles into a band,
 * and AddCap closes an end with a flat disc. This rests on the vertices of a ring having
 * consecutive indices, so nothing else may be added to the mesh while a ring is being laid. Box,
 * Plane and Quad place their corners directly.
 */
#include "engine/render/primitives.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace fl::primitives {

namespace {

constexpr float kTau = glm::two_pi<float>();

// A ring of vertices around Y at height y with the given radius; normals come from `normalAt`.
template <class NormalAt>
std::uint32_t AddRing(Mesh& mesh, int segments, float radius, float y, float v, NormalAt normalAt) {
  std::uint32_t first = 0;
  // Runs one step past the last segment: 16 segments give 17 vertices. The last lies on the first
  // but has u = 1 instead of 0, so the texture doesn't run backwards across the seam.
  for (int i = 0; i <= segments; ++i) {
    const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 around(std::sin(angle), 0.f, std::cos(angle));
    Vertex vertex;
    vertex.position = around * radius + glm::vec3(0.f, y, 0.f);
    vertex.normal = normalAt(around);
    vertex.uv = {static_cast<float>(i) / static_cast<float>(segments), v};
    const std::uint32_t index = mesh.AddVertex(vertex);
    if (i == 0) first = index;
  }
  return first;
}

// Both rings must have been made with this same segment count. The last quad uses index
// `segments`, the seam vertex, so no wrap back to 0 is needed.
void JoinRings(Mesh& mesh, std::uint32_t lower, std::uint32_t upper, int segments) {
  for (int i = 0; i < segments; ++i) {
    const auto s = static_cast<std::uint32_t>(i);
    mesh.AddQuad(lower + s, lower + s + 1, upper + s + 1, upper + s);
  }
}

// A flat disc closing a ring at height y, facing up or down.
void AddCap(Mesh& mesh, int segments, float radius, float y, bool up) {
  const glm::vec3 normal(0.f, up ? 1.f : -1.f, 0.f);
  Vertex centre;
  centre.position = {0.f, y, 0.f};
  centre.normal = normal;
  centre.uv = {0.5f, 0.5f};
  const std::uint32_t middle = mesh.AddVertex(centre);
  // The cap gets its own ring, since the side's vertices at the same place carry outward normals
  // and sharing them would shade the edge as if it were round.
  const std::uint32_t ring =
      AddRing(mesh, segments, radius, y, 0.f, [&](const glm::vec3&) { return normal; });
  for (int i = 0; i < segments; ++i) {
    const auto s = static_cast<std::uint32_t>(i);
    mesh.AddTriangle(middle, ring + s, ring + s + 1);
  }
}

}  // namespace

std::shared_ptr<Mesh> Box(const glm::vec3& size) {
  auto mesh = std::make_shared<Mesh>("Box");
  const glm::vec3 half = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes spanning the face.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // u is never parallel to n, because the Y faces take X instead, so the cross product is a unit
    // vector.
    const glm::vec3 w = glm::cross(n, u);
    std::uint32_t corners[4];
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Corners aren't shared between faces: each face needs its own normal and uv, which makes 24
    // vertices in all.
    for (int c = 0; c < 4; ++c) {
      Vertex vertex;
      // The sum is a corner of a cube reaching from -1 to 1, then scaled per axis. For size (2, 4,
      // 6) the first corner of the +X face is (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
      vertex.position = (n + u * signs[c][0] + w * signs[c][1]) * half;
      vertex.normal = n;
      vertex.uv = {(signs[c][0] + 1.f) * 0.5f, (signs[c][1] + 1.f) * 0.5f};
      corners[c] = mesh->AddVertex(vertex);
    }
    mesh->AddQuad(corners[0], corners[1], corners[2], corners[3]);
  }
  return mesh;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto mesh = std::make_shared<Mesh>("Sphere");
  std::uint32_t previous = 0;
  // Goes from the bottom pole to the top one, with one more ring than there are bands. At the
  // poles the ring shrinks to a point but keeps all its vertices, so JoinRings works there
  // unchanged and each vertex has its own u.
  for (int r = 0; r <= rings; ++r) {
    const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    const float y = -std::cos(polar);
    const float ringRadius = std::sin(polar);
    const std::uint32_t ring = AddRing(
        *mesh, segments, ringRadius * radius, y * radius, 1.f - static_cast<float>(r) / rings,
        [&](const glm::vec3& around) { return glm::normalize(around * ringRadius + glm::vec3(0, y, 0)); });
    if (r > 0) JoinRings(*mesh, previous, ring, segments);
    previous = ring;
  }
  return mesh;
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  // Keeps halfStraight from going negative, which would push the two hemispheres into each other.
  // At exactly 2 radius the straight side has no length and the shape is a sphere.
  height = std::max(height, radius * 2.f);
  const float halfStraight = height * 0.5f - radius;
  auto mesh = std::make_shared<Mesh>("Capsule");
  std::uint32_t previous = 0;
  // Lives outside both loops so that the upper half's first ring is joined to the lower half's
  // last one. That join is the straight side.
  bool first = true;
  // Lower hemisphere, then upper hemisphere; the ring pair at the equator forms the straight side.
  for (int half = 0; half < 2; ++half) {
    const float centreY = half == 0 ? -halfStraight : halfStraight;
    for (int r = 0; r <= rings; ++r) {
      // The lower half covers 0 to 90 degrees from the bottom pole and the upper half 90 to 180,
      // so the equator gets two rings of equal radius at different heights.
      const float polar = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings) +
                          (half == 0 ? 0.f : glm::half_pi<float>());
      const float y = -std::cos(polar);
      const float ringRadius = std::sin(polar);
      const float totalY = centreY + y * radius;
      // v follows the real height, so the texture isn't squeezed at the caps: with height 2, y =
      // -1 gives v = 1 and y = 1 gives v = 0.
      const std::uint32_t ring = AddRing(
          *mesh, segments, ringRadius * radius, totalY, 0.5f - totalY / height,
          [&](const glm::vec3& around) { return glm::normalize(around * ringRadius + glm::vec3(0, y, 0)); });
      if (!first) JoinRings(*mesh, previous, ring, segments);
      previous = ring;
      first = false;
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>("Cylinder");
  const float half = height * 0.5f;
  auto outward = [](const glm::vec3& around) {
    return around;
  };
  const std::uint32_t lower = AddRing(*mesh, segments, radius, -half, 1.f, outward);
  const std::uint32_t upper = AddRing(*mesh, segments, radius, half, 0.f, outward);
  JoinRings(*mesh, lower, upper, segments);
  AddCap(*mesh, segments, radius, half, true);
  AddCap(*mesh, segments, radius, -half, false);
  return mesh;
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>("Cone");
  const float half = height * 0.5f;
  // The side normal leans up by the cone's slope.
  const float slope = height > 0.f ? radius / height : 0.f;
  auto side = [&](const glm::vec3& around) {
    return glm::normalize(around + glm::vec3(0.f, slope, 0.f));
  };
  const std::uint32_t base = AddRing(*mesh, segments, radius, -half, 1.f, side);
  // The tip is a whole ring of radius 0, because a single shared vertex could hold only one normal
  // for all directions.
  const std::uint32_t tip = AddRing(*mesh, segments, 0.f, half, 0.f, side);
  // Triangles instead of JoinRings, since the upper edge of each quad would have no length.
  for (int i = 0; i < segments; ++i) {
    const auto s = static_cast<std::uint32_t>(i);
    mesh->AddTriangle(base + s, base + s + 1, tip + s);
  }
  AddCap(*mesh, segments, radius, -half, false);
  return mesh;
}

std::shared_ptr<Mesh> Plane(float width, float depth, float tiles) {
  auto mesh = std::make_shared<Mesh>("Plane");
  const float x = width * 0.5f, z = depth * 0.5f;
  const glm::vec3 corners[4] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
  // Both axes run to `tiles` whatever the proportions, so a plane that isn't square stretches its
  // texture.
  const glm::vec2 uvs[4] = {{0, tiles}, {tiles, tiles}, {tiles, 0}, {0, 0}};
  std::uint32_t index[4];
  for (int i = 0; i < 4; ++i) index[i] = mesh->AddVertex({corners[i], {0, 1, 0}, uvs[i], glm::vec4(1.f)});
  mesh->AddQuad(index[0], index[1], index[2], index[3]);
  return mesh;
}

std::shared_ptr<Mesh> Quad(float width, float height) {
  auto mesh = std::make_shared<Mesh>("Quad");
  const float x = width * 0.5f, y = height * 0.5f;
  const glm::vec3 corners[4] = {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}};
  const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  std::uint32_t index[4];
  for (int i = 0; i < 4; ++i) index[i] = mesh->AddVertex({corners[i], {0, 0, -1}, uvs[i], glm::vec4(1.f)});
  mesh->AddQuad(index[0], index[1], index[2], index[3]);
  return mesh;
}

}  // namespace fl::primitives

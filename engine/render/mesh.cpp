/*
 * Holds an indexed triangle list and lets primitives be built vertex by vertex or merged from
 * other meshes. Each method that edits the geometry ends in Changed, which raises the revision and
 * marks the cached bounds stale; GetBounds recomputes them on the next request. Vertices must be
 * added before the triangles that use them.
 */
#include "engine/render/mesh.hpp"

#include <atomic>
#include <limits>
#include <utility>

namespace fl {

namespace {
std::uint64_t NextMeshId() {
  // Atomic, so meshes created on different threads still get distinct ids; numbering starts at 1.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

// A copy is a separate mesh with a fresh id, and its revision and bounds cache start from their
// defaults.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_), vertices_(other.vertices_), indices_(other.indices_), id_(NextMeshId()) {}

// Assignment keeps this mesh's own id, so the raised revision is what reveals the new contents.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  vertices_ = other.vertices_;
  indices_ = other.indices_;
  Changed();
  return *this;
}

void Mesh::Changed() {
  ++revision_;
  boundsDirty_ = true;
}

void Mesh::Clear() {
  vertices_.clear();
  indices_.clear();
  Changed();
}

std::uint32_t Mesh::AddVertex(const Vertex& vertex) {
  vertices_.push_back(vertex);
  Changed();
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // at() throws std::out_of_range for a missing vertex before any index is stored.
  const Vertex& va = vertices_.at(a);
  const Vertex& vb = vertices_.at(b);
  const Vertex& vc = vertices_.at(c);
  const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
  const glm::vec3 normal = va.normal + vb.normal + vc.normal;
  // With a=(0,0,0), b=(1,0,0), c=(0,1,0) the face vector is +z; normals along -z give a negative
  // dot, so b and c swap. A zero dot keeps the given order.
  if (glm::dot(face, normal) < 0.f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
  Changed();
}

void Mesh::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void Mesh::Append(const Mesh& part, const glm::mat4& transform, const glm::vec4& tint) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (Vertex vertex : part.vertices_) {
    vertex.position = glm::vec3(transform * glm::vec4(vertex.position, 1.f));
    const glm::vec3 normal = normalMatrix * vertex.normal;
    vertex.normal = glm::dot(normal, normal) > 0.f ? glm::normalize(normal) : vertex.normal;
    vertex.color *= tint;
    vertices_.push_back(vertex);
  }
  // A mirroring transform turns the winding around; keep faces pointing out.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
  for (std::size_t i = 0; i + 2 < part.indices_.size(); i += 3) {
    // Part indices count from the part's own first vertex: with 4 vertices already here, its index
    // 2 becomes 6.
    const std::uint32_t a = part.indices_[i] + base;
    std::uint32_t b = part.indices_[i + 1] + base;
    std::uint32_t c = part.indices_[i + 2] + base;
    if (mirrored) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }
  Changed();
}

void Mesh::Tint(const glm::vec4& tint) {
  for (Vertex& vertex : vertices_) vertex.color *= tint;
  Changed();
}

const Bounds& Mesh::GetBounds() const {
  if (!boundsDirty_) return bounds_;
  boundsDirty_ = false;
  // Without this exit an empty mesh would get bounds made from the extreme starting values below.
  if (vertices_.empty()) {
    bounds_ = {};
    return bounds_;
  }
  glm::vec3 low(std::numeric_limits<float>::max());
  glm::vec3 high(std::numeric_limits<float>::lowest());
  for (const Vertex& vertex : vertices_) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  bounds_ = {(low + high) * 0.5f, (high - low) * 0.5f};
  return bounds_;
}

std::shared_ptr<Mesh> CombineMeshes(const std::vector<MeshPart>& parts, std::string name) {
  auto combined = std::make_shared<Mesh>(std::move(name));
  for (const MeshPart& part : parts) {
    // Parts without a mesh are skipped.
    if (part.mesh) combined->Append(*part.mesh, part.transform, part.color);
  }
  return combined;
}

}  // namespace fl

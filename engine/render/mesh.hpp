#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fl {

struct Vertex {
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  glm::vec2 uv{0.f};  // v = 0 is the top row of a texture
  glm::vec4 color{1.f};
};

// An axis-aligned box by centre and half size.
struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 extents{0.f};
};

// Triangles over shared vertices. Front faces wind so that (b - a) x (c - a) points out of the surface.
// Each mesh has its own id; every change raises the revision so the backend uploads it again.
class Mesh {
 public:
  explicit Mesh(std::string name = {});
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  const std::string& Name() const { return name_; }
  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  std::size_t TriangleCount() const { return indices_.size() / 3; }
  bool Empty() const { return indices_.empty(); }

  void Clear();
  // Adds a vertex and returns its index.
  std::uint32_t AddVertex(const Vertex& vertex);
  // Adds a triangle; when its winding disagrees with its vertices' normals it is turned around.
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Adds a quad a-b-c-d (in order around its edge) as two triangles.
  void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  // Copies `part` in, moved by `transform` and tinted by `tint`.
  void Append(const Mesh& part, const glm::mat4& transform = glm::mat4(1.f),
              const glm::vec4& tint = glm::vec4(1.f));
  // Multiplies every vertex colour.
  void Tint(const glm::vec4& tint);

  const Bounds& GetBounds() const;
  std::uint64_t Id() const { return id_; }
  std::uint32_t Revision() const { return revision_; }

 private:
  void Changed();

  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t id_;
  std::uint32_t revision_ = 1;
  mutable Bounds bounds_;
  mutable bool boundsDirty_ = true;
};

// One piece of a composite mesh: a primitive placed and tinted inside the whole.
struct MeshPart {
  std::shared_ptr<const Mesh> mesh;
  glm::mat4 transform{1.f};
  glm::vec4 color{1.f};
};

// Joins parts into one mesh (a single draw).
std::shared_ptr<Mesh> CombineMeshes(const std::vector<MeshPart>& parts, std::string name = {});

}  // namespace fl

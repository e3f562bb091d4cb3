#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/renderer.hpp"

namespace fl {

// Draws through OpenGL ES 3.0, or OpenGL 3.3 core with the same shaders. The context must be current on the
// calling thread for the renderer's whole life. Meshes and textures are uploaded on first use and again after
// they change; ones unused for a while are freed.
class GlRenderer final : public Renderer {
 public:
  using ProcLookup = std::function<void*(const char*)>;

  // Throws RenderError when a function is missing or a shader does not build.
  GlRenderer(const ProcLookup& lookup, bool gles);
  ~GlRenderer() override;

  const char* BackendName() const override { return gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3"; }
  void Draw(const DrawList& list) override;
  Image ReadPixels() override;

  std::size_t CachedMeshCount() const;
  std::size_t CachedTextureCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool gles_;
};

}  // namespace fl

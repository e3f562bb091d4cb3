#pragma once

#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"

namespace fl {

class Scene;

// Draws the scene through a backend: builds the frame's draw list and hands it over. The windowed loop calls
// Render once per display refresh; a caller that needs every frame's draw list (a test of the draw list)
// calls RenderEachFrame. Headless runs build none.
class RenderSystem {
 public:
  RenderSystem(Scene& scene, Renderer& renderer);
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;
  ~RenderSystem();

  void Render(int pixelWidth, int pixelHeight);
  // Renders at the given size in every frame's render phase, until this system goes away.
  void RenderEachFrame(int pixelWidth, int pixelHeight);

  const DrawList& LastDrawList() const { return list_; }
  Renderer& GetRenderer() { return renderer_; }

 private:
  Scene& scene_;
  Renderer& renderer_;
  DrawList list_;
  int hookId_ = 0;
};

}  // namespace fl

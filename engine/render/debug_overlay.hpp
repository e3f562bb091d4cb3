#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"

namespace fl {

class Scene;

// A world-space line segment of the debug overlay, seen by every camera that renders `layer`.
struct DebugLine {
  glm::vec3 from{0.f};
  glm::vec3 to{0.f};
  Color color = Color::White;
  int layer = 0;
};

// The scene's debug drawing: tools (the physics view, ...) register sources that add lines for each drawn
// frame. After every camera has drawn, each camera's view of the lines is drawn once more with the depth
// reset, so no surface hides them; the screen overlay (UI) still covers them. Sources are asked only when a
// frame is drawn, so headless runs never build lines.
class DebugOverlay {
 public:
  using Source = std::function<void(std::vector<DebugLine>& out)>;

  // The scene's overlay, created and bound in scene.Systems() on first use.
  static DebugOverlay& Attach(Scene& scene);
  // nullptr when none is attached.
  static DebugOverlay* Find(Scene& scene);

  DebugOverlay() = default;
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // Returns the id that removes the source again.
  int AddSource(Source source);
  void RemoveSource(int id);

  // Every source's lines for this frame, in the order the sources were added.
  void Collect(std::vector<DebugLine>& out) const;

 private:
  std::vector<std::pair<int, Source>> sources_;
  int nextId_ = 1;
};

}  // namespace fl

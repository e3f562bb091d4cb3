#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace fl {

// One mesh drawn with one material.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.f};
  int sortingOrder = 0;
  float distance = 0.f;  // from the camera, for back-to-front sorting
  bool dynamic = false;  // rebuilt this frame: streamed instead of cached on the GPU
};

enum class CameraClear {
  Sky,         // the sky gradient of the render settings
  SolidColor,  // the camera's background colour
  DepthOnly,   // keep what earlier cameras drew, only reset depth (overlays such as the merge field)
  Nothing,
};

// One step of drawing a camera's pass, in the order a backend takes them.
enum class PassStep {
  Clear,        // the clear mode's reset; a sky pass only resets depth here
  Opaque,       // the opaque draws, writing depth
  Sky,          // the sky gradient at the far plane, where no opaque surface is
  Transparent,  // the blended draws over everything before them
};

// The steps that draw a pass with this clear mode. The sky comes after the opaque draws and behind them: the
// pixels they cover fail the depth test before the sky is shaded there, and transparent draws still blend
// over it.
std::span<const PassStep> PassSteps(CameraClear clear);

// Pixel rectangle, origin bottom left.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct PointLightData {
  glm::vec3 position{0.f};
  float range = 10.f;
  glm::vec3 color{0.f};  // colour times intensity
};

// The lighting shared by every camera in a frame.
struct FrameLighting {
  static constexpr int kMaxPointLights = 4;

  bool hasMainLight = false;
  glm::vec3 mainLightDirection{0.f, -1.f, 0.f};  // the direction the light travels
  glm::vec3 mainLightColor{0.f};                 // colour times intensity
  glm::vec3 ambient{0.3f};
  std::vector<PointLightData> pointLights;
  bool fog = false;
  Color fogColor = Color::Gray;
  float fogStart = 20.f;
  float fogEnd = 80.f;
  Color skyTop = Color::Blue;
  Color skyHorizon = Color::White;
};

// Everything one camera draws into its viewport.
struct CameraPass {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::vec3 cameraPosition{0.f};
  PixelRect viewport;
  CameraClear clear = CameraClear::Sky;
  Color background = Color::Black;
  bool lit = true;                    // false for the screen overlay and debug lines: no light, no fog
  std::vector<DrawItem> opaque;       // grouped by material, then mesh
  std::vector<DrawItem> transparent;  // by sorting order, then far to near
};

struct DrawStats {
  int passes = 0;
  int draws = 0;
  int culled = 0;
  std::size_t triangles = 0;
};

// One frame's picture as a list of passes, built on the CPU and handed to a backend. Meshes made for this
// frame only (particles, trails, lines, text quads) live in the list itself and are reused next frame.
class DrawList {
 public:
  int targetWidth = 0;
  int targetHeight = 0;
  FrameLighting lighting;
  std::vector<CameraPass> passes;
  DrawStats stats;

  // Empties the list for a new frame, keeping its storage.
  void Reset(int width, int height);
  // A cleared mesh that stays valid until the next Reset.
  Mesh& NewFrameMesh();

 private:
  std::deque<Mesh> frameMeshes_;
  std::size_t frameMeshesUsed_ = 0;
};

}  // namespace fl

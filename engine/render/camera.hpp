#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/core/rect.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/ray.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class Scene;

// A view into the world. Cameras draw in ascending `depth`; each draws the layers in its culling mask into
// its viewport rect (0..1 of the screen, origin bottom left).
//
// Coordinates: screen points are pixels from the bottom left of the whole screen; viewport points are 0..1
// across the camera's rect; both carry in z the distance in front of the camera along its forward axis.
class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view height in world units
  std::uint32_t cullingMask = kEverything;
  Rect viewport{0.f, 0.f, 1.f, 1.f};
  CameraClear clearMode = CameraClear::Sky;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  float depth = 0.f;

  // The first enabled camera tagged "MainCamera" on an active object, or nullptr.
  static Camera* Main(const Scene& scene);

  // The size of the whole screen the camera draws into; the renderer keeps it current.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  PixelRect PixelViewport() const;
  float Aspect() const;

  bool RendersLayer(int layer) const { return (cullingMask >> layer) & 1u; }

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screenPoint) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewportPoint) const;
  // The ray from the camera through a screen point (z is ignored).
  Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
  Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;

  // Takes every setting of `other` (not its position, which belongs to the transform).
  void CopyFrom(const Camera& other);

 private:
  int screenWidth_ = 540;
  int screenHeight_ = 960;
};

}  // namespace fl

/*
 * Turns a camera's transform, lens settings and viewport rect into matrices, pixel rects and rays.
 * Points pass from world through viewport to screen space and back, and the screen conversions are
 * built on the viewport ones. All of them carry the depth along the camera's forward axis in z,
 * which is what makes the way back possible. The pixel results depend on the size last given to
 * SetScreenSize.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

Camera* Camera::Main(const Scene& scene) {
  for (Camera* camera : scene.EnabledComponents<Camera>()) {
    if (camera->GetObject().Tag() == kMainCameraTag) return camera;
  }
  return nullptr;
}

void Camera::SetScreenSize(int width, int height) {
  // At least one pixel, so that a zero size cannot reach the divisions.
  screenWidth_ = width > 0 ? width : 1;
  screenHeight_ = height > 0 ? height : 1;
}

PixelRect Camera::PixelViewport() const {
  const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
  const float x0 = std::clamp(viewport.xMin(), 0.f, 1.f) * w, x1 = std::clamp(viewport.xMax(), 0.f, 1.f) * w;
  const float y0 = std::clamp(viewport.yMin(), 0.f, 1.f) * h, y1 = std::clamp(viewport.yMax(), 0.f, 1.f) * h;
  // Edges are rounded, not sizes, so neighbouring viewports meet without gap or overlap: 541
  // pixels split at 0.5 give 0 to 271 and 271 to 541.
  const int left = static_cast<int>(std::lround(x0)), bottom = static_cast<int>(std::lround(y0));
  return {left, bottom, static_cast<int>(std::lround(x1)) - left, static_cast<int>(std::lround(y1)) - bottom};
}

// Uses the unclamped rect and ignores the sign of its size; an empty one gives 1. The default 540
// by 960 screen gives 0.5625.
float Camera::Aspect() const {
  const float w = std::abs(viewport.width) * static_cast<float>(screenWidth_);
  const float h = std::abs(viewport.height) * static_cast<float>(screenHeight_);
  return h > 0.f && w > 0.f ? w / h : 1.f;
}

glm::mat4 Camera::ViewMatrix() const {
  // The camera's own frame without scale: looking along its +Z with +Y up (left-handed).
  const Transform& transform = GetTransform();
  glm::mat4 frame = glm::mat4_cast(transform.Rotation());
  frame[3] = glm::vec4(transform.Position(), 1.f);
  // With scale left out, eye-space z is a distance in world units.
  return glm::inverse(frame);
}

glm::mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.f);
  const glm::vec4 clip = ProjectionMatrix() * eye;
  // Keeps the division finite for a perspective point in the camera's own plane, where w is 0. The
  // returned z is eye depth, so it is negative behind the camera.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, eye.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewportPoint) const {
  // Eye-space point at depth z on the line through the viewport point.
  const glm::vec2 ndc(viewportPoint.x * 2.f - 1.f, viewportPoint.y * 2.f - 1.f);
  glm::vec3 eye;
  if (orthographic) {
    eye = {ndc.x * orthographicSize * Aspect(), ndc.y * orthographicSize, viewportPoint.z};
  } else {
    // The visible half height grows with depth: at 60 degrees and depth 10 the top edge lies 5.77
    // above the centre line. An orthographic view keeps the same extent at all depths.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    eye = {ndc.x * tanHalf * Aspect() * viewportPoint.z, ndc.y * tanHalf * viewportPoint.z, viewportPoint.z};
  }
  return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(eye, 1.f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screenPoint) const {
  const float left = viewport.x * static_cast<float>(screenWidth_);
  const float bottom = viewport.y * static_cast<float>(screenHeight_);
  const float width = viewport.width * static_cast<float>(screenWidth_);
  const float height = viewport.height * static_cast<float>(screenHeight_);
  // An empty rect has no inverse, so its coordinate becomes 0.
  return {width != 0.f ? (screenPoint.x - left) / width : 0.f,
          height != 0.f ? (screenPoint.y - bottom) / height : 0.f, screenPoint.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewportPoint) const {
  return {(viewport.x + viewportPoint.x * viewport.width) * static_cast<float>(screenWidth_),
          (viewport.y + viewportPoint.y * viewport.height) * static_cast<float>(screenHeight_),
          viewportPoint.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewportPoint) const {
  // Two points at different depths give the direction in both projections: spreading rays in
  // perspective, parallel ones in orthographic. The ray starts on the near plane, not at the
  // camera.
  const glm::vec3 nearPoint = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClip});
  const glm::vec3 farPoint = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClip + 1.f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
  return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

void Camera::CopyFrom(const Camera& other) {
  fieldOfView = other.fieldOfView;
  nearClip = other.nearClip;
  farClip = other.farClip;
  orthographic = other.orthographic;
  orthographicSize = other.orthographicSize;
  cullingMask = other.cullingMask;
  viewport = other.viewport;
  clearMode = other.clearMode;
  backgroundColor = other.backgroundColor;
  depth = other.depth;
  // The screen size comes along too, so aspect and pixel conversions match the other camera at
  // once.
  screenWidth_ = other.screenWidth_;
  screenHeight_ = other.screenHeight_;
}

}  // namespace fl

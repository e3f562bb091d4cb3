#include "engine/render/label_screen_rect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/camera.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/transform.hpp"

namespace fl {

namespace {

// How far the span [min, max] must move to lie inside [areaMin, areaMax]; to the middle when it is wider.
float ShiftInto(float min, float max, float areaMin, float areaMax) {
  if (max - min > areaMax - areaMin) return (areaMin + areaMax - min - max) * 0.5f;
  if (min < areaMin) return areaMin - min;
  if (max > areaMax) return areaMax - max;
  return 0.f;
}

}  // namespace

Rect LabelScreenRect(TextLabel& label, const Camera& camera) {
  const Rect local = label.LocalRect();
  if (local.width == 0.f || local.height == 0.f) return {};
  const glm::mat4 toWorld = label.GetTransform().LocalToWorldMatrix();
  glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
  for (const glm::vec2 corner :
       {glm::vec2(local.xMin(), local.yMin()), glm::vec2(local.xMax(), local.yMin()),
        glm::vec2(local.xMax(), local.yMax()), glm::vec2(local.xMin(), local.yMax())}) {
    const glm::vec3 screen = camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(corner, 0.f, 1.f)));
    min = glm::min(min, glm::vec2(screen));
    max = glm::max(max, glm::vec2(screen));
  }
  return Rect::MinMax(min.x, min.y, max.x, max.y);
}

void MoveLabelInto(TextLabel& label, const Camera& camera, const Rect& area) {
  // A label at an angle to the screen does not move on the screen exactly as its centre does, so a second
  // pass takes up what the first left.
  for (int pass = 0; pass < 2; ++pass) {
    const Rect rect = LabelScreenRect(label, camera);
    const glm::vec2 shift(ShiftInto(rect.xMin(), rect.xMax(), area.xMin(), area.xMax()),
                          ShiftInto(rect.yMin(), rect.yMax(), area.yMin(), area.yMax()));
    if (std::abs(shift.x) < 0.25f && std::abs(shift.y) < 0.25f) return;
    Transform& transform = label.GetTransform();
    const glm::vec3 screen = camera.WorldToScreenPoint(transform.Position());
    transform.SetPosition(camera.ScreenToWorldPoint(screen + glm::vec3(shift, 0.f)));
  }
}

}  // namespace fl

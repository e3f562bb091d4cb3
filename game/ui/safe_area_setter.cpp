/*
 * Turns the safe area from pixels into anchor fractions of the screen whenever it changes.
 */
#include "game/ui/safe_area_setter.hpp"

#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace fl {

void SafeAreaSetter::Awake() {
  rect_ = GetComponent<RectTransform>();
}

void SafeAreaSetter::Update() {
  const UiSystem* ui = UiSystem::Find(GetScene());
  if (!rect_ || !ui) return;
  const ScreenInfo screen = ui->Screen();
  if (screen.safeArea == lastSafeArea_ || screen.width <= 0 || screen.height <= 0) return;
  const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  const Rect& safe = screen.safeArea;
  // On a 1000 by 2000 screen, a safe area from y 100 with height 1800 gives vertical anchors of
  // 0.05 and 0.95.
  rect_->Stretch(glm::vec2(safe.x, safe.y) / size,
                 glm::vec2(safe.x + safe.width, safe.y + safe.height) / size);
  lastSafeArea_ = safe;
}

}  // namespace fl

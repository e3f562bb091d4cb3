#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/lifetime.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/screen_info.hpp"

namespace fl {

class Component;
class Graphic;
class Input;
class Scene;

// The UI's share of the engine: the screen description, and pointer dispatch. It claims every press that
// lands on a raycast target of a canvas (so the world never sees it), then hands presses, releases and clicks
// to the UI's pointer handlers in the input phase of each frame.
class UiSystem {
 public:
  // Creates it for `scene` (whose input system must exist), registers its frame hook and the input claim,
  // and binds it in scene.Systems(). Attach after the input system so presses are dispatched in the frame
  // they arrive.
  static UiSystem& Attach(Scene& scene);
  // nullptr when no UI system is attached.
  static UiSystem* Find(const Scene& scene);

  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  // It goes with the scene's systems, after the scene's hooks; it touches neither the scene nor the input
  // then.
  ~UiSystem() = default;

  // Width and height follow the input's screen size; dpi and safe area are set by the platform (or tests).
  ScreenInfo Screen() const;
  void SetDpi(float dpi) { dpi_ = dpi; }
  // The safe area as insets from the screen edges, in pixels.
  void SetSafeAreaInsets(float left, float right, float top, float bottom);

  // The topmost graphic that takes pointer input at this screen position, or nullptr.
  Graphic* Raycast(const glm::vec2& screenPosition) const;

 private:
  explicit UiSystem(Scene& scene);
  void Dispatch();

  Scene& scene_;
  Input& input_;
  float dpi_ = 160.f;
  float insetLeft_ = 0.f, insetRight_ = 0.f, insetTop_ = 0.f, insetBottom_ = 0.f;
  Handle<Component> pressed_;
  PointerHandler* pressedHandler_ = nullptr;
  glm::vec2 pressPosition_{0.f};
  glm::vec2 claimPosition_{0.f};
};

}  // namespace fl

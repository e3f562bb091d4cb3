/*
 * Connects a scene's input to its UI. The constructor gives the input system a test that tells
 * whether a position hits a graphic, and hooks Dispatch into the input phase of the frame.
 * Dispatch sends a press to a handler, remembers it, and later gives that same handler the release
 * and perhaps a click. Raycast serves all of these steps.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/input/input_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace fl {

namespace {

// The handler that takes the pointer for this graphic: the first active one on its object or an ancestor.
PointerHandler* HandlerFor(Graphic& graphic, Component*& owner) {
  // A disabled handler is passed over, so the press can reach one further up. The owner is
  // returned as well because PointerHandler is not a Component, and the caller needs the component
  // to track its lifetime.
  for (Transform* at = &graphic.GetTransform(); at; at = at->Parent()) {
    for (const auto& component : at->GetObject().Components()) {
      auto* handler = dynamic_cast<PointerHandler*>(component.get());
      if (handler && component->IsActiveAndEnabled()) {
        owner = component.get();
        return handler;
      }
    }
  }
  owner = nullptr;
  return nullptr;
}

}  // namespace

UiSystem& UiSystem::Attach(Scene& scene) {
  // Both callbacks set in the constructor capture this, so the system lives on the heap at a fixed
  // address and is owned by the scene's systems.
  return scene.Systems().BindOwned(std::unique_ptr<UiSystem>(new UiSystem(scene)));
}

UiSystem* UiSystem::Find(const Scene& scene) {
  return const_cast<Scene&>(scene).Systems().TryResolve<UiSystem>();
}

UiSystem::UiSystem(Scene& scene) : scene_(scene), input_(InputSystem::Of(scene)) {
  input_.SetUiClaim([this](const glm::vec2& position) {
    // The tested position is kept because Dispatch needs it as the place of the press.
    claimPosition_ = position;
    return Raycast(position) != nullptr;
  });
  scene_.AddFrameHook(FramePhase::Input, [this] { Dispatch(); });
}

ScreenInfo UiSystem::Screen() const {
  ScreenInfo screen;
  screen.width = input_.ScreenWidth();
  screen.height = input_.ScreenHeight();
  screen.dpi = dpi_;
  const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
  // On a 540 by 960 screen, insets of 40 at the top and 20 at the bottom give a safe area from y
  // 20 to y 920. The limits keep an inset larger than the screen from putting an edge outside it.
  screen.safeArea = Rect::MinMax(std::min(insetLeft_, width), std::min(insetBottom_, height),
                                 std::max(width - insetRight_, 0.f), std::max(height - insetTop_, 0.f));
  return screen;
}

void UiSystem::SetSafeAreaInsets(float left, float right, float top, float bottom) {
  insetLeft_ = std::max(left, 0.f);
  insetRight_ = std::max(right, 0.f);
  insetTop_ = std::max(top, 0.f);
  insetBottom_ = std::max(bottom, 0.f);
}

Graphic* UiSystem::Raycast(const glm::vec2& screenPosition) const {
  // The list is gathered and sorted on each call, so new canvases and changed orders count at
  // once. Canvases with equal order keep the sequence in which they were found, and the first hit
  // wins.
  std::vector<Canvas*> canvases = scene_.FindObjectsOfType<Canvas>();
  // The canvas drawn last is on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (const Canvas* canvas : canvases) {
    if (Graphic* hit = canvas->Raycast(screenPosition)) return hit;
  }
  return nullptr;
}

void UiSystem::Dispatch() {
  const glm::vec2 position = input_.PointerPosition();
  if (input_.PointerPressedThisFrame() && input_.PointerOnUi()) {
    // Where the press happened, even when the pointer moved on within the frame.
    pressPosition_ = claimPosition_;
    // The old target is dropped before the search, so a press that finds no handler leaves nothing
    // for the release to go to.
    pressed_.Reset();
    pressedHandler_ = nullptr;
    if (Graphic* hit = Raycast(pressPosition_)) {
      Component* owner = nullptr;
      if (PointerHandler* handler = HandlerFor(*hit, owner)) {
        pressed_ = owner;
        pressedHandler_ = handler;
        handler->OnPointerDown({pressPosition_, pressPosition_});
      }
    }
  }
  // This runs after the press block, so a press and release within one frame are both delivered,
  // in that order.
  if (input_.PointerReleasedThisFrame() && pressedHandler_) {
    // The raw handler pointer is used only while the component behind it still exists; it may have
    // been destroyed during the press.
    PointerHandler* handler = pressed_.Alive() ? pressedHandler_ : nullptr;
    pressed_.Reset();
    pressedHandler_ = nullptr;
    if (!handler) return;
    handler->OnPointerUp({position, pressPosition_});
    Component* owner = nullptr;
    Graphic* hit = Raycast(position);
    // Handlers are compared, not graphics, so releasing over another graphic of the same button
    // still counts as a click.
    if (hit && HandlerFor(*hit, owner) == handler) handler->OnPointerClick({position, pressPosition_});
  }
}

}  // namespace fl

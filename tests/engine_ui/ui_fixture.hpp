/*
 * Gives UI tests a live scene whose elements are placed in canvas units. The constructor attaches
 * the systems before it creates the canvas, and the Add helpers hang new objects below that canvas
 * or a given parent. Pointer helpers put events in the input queue, and RunFrames moves the scene
 * on.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_system.hpp"

namespace fl::test {

// A scene with input, time and the UI attached, and one canvas at the reference resolution.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : input_(scene_) {
    TimeSystems::Attach(scene_);
    ui_ = &UiSystem::Attach(scene_);
    Object& root = scene_.CreateObject("Canvas");
    canvas_ = &root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
  }
  // Objects go first, while input_ still exists: members are destroyed in reverse order, so input_
  // would otherwise be gone before the scene's objects.
  ~UiFixture() override { scene_.DestroyAllObjects(); }

  // A child element with the given anchors, pivot, position and size.
  RectTransform& AddRect(const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                         glm::vec2 position, glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
    // A null parent means the canvas root.
    Object& object = scene_.CreateObject(name, parent ? parent : &canvas_->GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    rect.pivot = pivot;
    return rect;
  }

  // Zero anchors and the centre pivot make `center` the image's middle: centre 100 with size 50
  // spans 75 to 125.
  UiImage& AddImage(const std::string& name, glm::vec2 center, glm::vec2 size, Transform* parent = nullptr) {
    RectTransform& rect = AddRect(name, parent, glm::vec2(0.f), glm::vec2(0.f), center, size);
    return rect.GetObject().AddComponent<UiImage>();
  }

  void Press(float x, float y) { input_.Queue({InputEvent::Kind::PointerDown, x, y}); }
  void Release(float x, float y) { input_.Queue({InputEvent::Kind::PointerUp, x, y}); }
  // Both events are queued with no frame between them.
  void Click(float x, float y) {
    Press(x, y);
    Release(x, y);
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene_.RunFrame();
  }
  Input& GetInput() { return input_.State(); }

  // Must stay declared before input_, which is constructed from it.
  Scene scene_;
  InputSystem input_;
  UiSystem* ui_ = nullptr;
  Canvas* canvas_ = nullptr;
};

}  // namespace fl::test

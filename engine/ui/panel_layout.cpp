/*
 * Builds UI objects from code in small steps: a child with a rectangle, a row hung from its
 * parent's top edge, and a label component on an existing rectangle.
 */
#include "engine/ui/panel_layout.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"

namespace fl {

namespace {

constexpr float kRowMargin = 40.f;

}  // namespace

RectTransform& AddRect(Scene& scene, const std::string& name, Transform& parent) {
  return scene.CreateObject(name, &parent).AddComponent<RectTransform>();
}

RectTransform& AddPanelRow(Scene& scene, const std::string& name, Transform& parent, float top,
                           float height) {
  RectTransform& rect = AddRect(scene, name, parent);
  // Both anchors lie on the top edge and span the width, so sizeDelta.y is the height itself while
  // sizeDelta.x is added to the parent's width: 500 units give 460. The top pivot makes -top the
  // distance to the row's upper edge.
  rect.anchorMin = {0.f, 1.f};
  rect.anchorMax = {1.f, 1.f};
  rect.pivot = {0.5f, 1.f};
  rect.anchoredPosition = {0.f, -top};
  rect.sizeDelta = {-kRowMargin, height};
  return rect;
}

UiText& AddLabel(RectTransform& rect, const std::string& text, float size, const Color& color) {
  UiText& label = rect.GetObject().AddComponent<UiText>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  return label;
}

}  // namespace fl

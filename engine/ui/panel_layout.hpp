#pragma once

#include <string>

#include "engine/core/color.hpp"

namespace fl {

class RectTransform;
class Scene;
class Transform;
class UiText;

// Helpers for panels built in code (notices, stand-in screens): rectangles, rows and labels.

// A new child of `parent` named `name` with a RectTransform.
RectTransform& AddRect(Scene& scene, const std::string& name, Transform& parent);
// A rectangle as wide as `parent` less a margin of 20 units on each side, `top` units below its top edge.
RectTransform& AddPanelRow(Scene& scene, const std::string& name, Transform& parent, float top, float height);
// A text label on `rect`.
UiText& AddLabel(RectTransform& rect, const std::string& text, float size, const Color& color);

}  // namespace fl

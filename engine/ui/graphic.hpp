#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/core/rect.hpp"
#include "engine/render/draw_collector.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/tween_runner.hpp"

namespace fl {

class Texture;

// What a graphic draws into: the overlay collector, canvas units to pixels, the alpha of its canvas groups,
// and the running draw order.
struct UiDrawContext {
  DrawCollector& collector;
  glm::vec2 pixelsPerUnit{1.f};
  float alpha = 1.f;
  int sortingOrder = 0;
};

// Something drawn on a canvas inside its rect transform. Its colour is the designer's; the cross-fade colour
// multiplies it and is what buttons animate, so their states never overwrite the designed colour. With
// `raycastTarget` it catches the pointer (and hides it from the world).
class Graphic : public Component {
 public:
  bool raycastTarget = true;

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  const Color& CrossFadeColor() const { return crossFade_; }
  // Fades the multiplying colour (alpha included) to `target` over `duration` seconds, on real time when
  // `ignoreTimeScale`; at once when `duration` <= 0. A new fade replaces a running one.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale);
  // The colour drawn: colour times cross-fade colour.
  Color DrawColor() const;

  // Adds this graphic's draws for the rectangle `pixelRect`.
  virtual void Draw(UiDrawContext& context, const Rect& pixelRect) = 0;

 protected:
  // A textured quad (`texture` may be null for plain colour); uv is (uMin, vMin, uMax, vMax), v from the top.
  void AddQuad(UiDrawContext& context, const Rect& pixelRect, const glm::vec4& uv, const Color& color,
               const std::shared_ptr<Texture>& texture);

 private:
  Color color_ = Color::White;
  Color crossFade_ = Color::White;
  TweenHandle fade_;
  std::shared_ptr<Material> material_;
};

}  // namespace fl

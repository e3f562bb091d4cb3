#pragma once

#include <memory>

#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace fl {

// A sprite (or plain colour without one) filling its rect transform, tinted by its colour. A filled image
// shows only `fillAmount` of itself, cut along the fill direction (health bars, timers).
class UiImage : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Fill from the right (or top) edge instead of the left (or bottom).
  bool fillFromEnd = false;
  // Keep the sprite's aspect, centred inside the rectangle.
  bool preserveAspect = false;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  // Sizes the rect transform to the sprite's pixels (at 100 pixels per unit one pixel is one canvas unit).
  void SetNativeSize();

  void Draw(UiDrawContext& context, const Rect& pixelRect) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1.f;
};

}  // namespace fl

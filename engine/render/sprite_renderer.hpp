#pragma once

#include <memory>

#include "engine/core/color.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/texture.hpp"

namespace fl {

// Draws a sprite as a quad in the object's XY plane (facing -Z), tinted by `color`.
class SpriteRenderer : public RenderComponent {
 public:
  Color color = Color::White;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  void CollectDraws(DrawCollector& collector) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Material> material_;
};

}  // namespace fl

#pragma once

#include <memory>

#include "engine/assets/content_registry.hpp"
#include "engine/render/texture.hpp"

namespace fl {

// A sprite drawn from an image description (content/sprites/).
struct SpriteAsset {
  std::shared_ptr<Sprite> sprite;
};

// Registers the UI's asset kinds ("sprites", "clips") and components (RectTransform, Canvas, CanvasGroup,
// UiImage, UiText, UiButton, ClipPlayer), so UI layouts can be templates.
void RegisterUiContent(assets::ContentRegistry& registry);

}  // namespace fl

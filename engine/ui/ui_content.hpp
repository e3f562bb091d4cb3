#pragma once

#include <memory>

#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_set.hpp"
#include "engine/render/texture.hpp"

namespace fl {

// A sprite drawn from an image description (content/sprites/).
struct SpriteAsset {
  std::shared_ptr<Sprite> sprite;
};

class UiButton;

// A button's editor fields (target graphic, interactable, state colours, fade), for every button type.
const assets::FieldSet<UiButton>& UiButtonFields();

// Registers the UI's asset kind ("sprites") and components (RectTransform, Canvas, CanvasGroup, UiImage,
// UiText, UiButton, ClipPlayer), so UI layouts can be templates. A ClipPlayer's clips are the animation
// clips (RegisterAnimationContent), which a registry with UI layouts registers as well.
void RegisterUiContent(assets::ContentRegistry& registry);

}  // namespace fl

/*
 * Uses one state index as the position in parallel lists of sprites, sizes and colours; sizes and
 * colours are read only when their switch is on.
 */
#include "game/ui/sprite_progress_item.hpp"

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

namespace fl {

void SpriteProgressItem::SetProgressIndex(int index) {
  if (!image) return;
  // A negative index becomes a huge unsigned value, so at() throws for it too.
  const auto at = static_cast<std::size_t>(index);
  image->SetSprite(sprites.at(at));
  if (useSizeStates) {
    if (auto* rect = image->GetComponent<RectTransform>()) rect->sizeDelta = sizeStates.at(at).Size();
  }
  if (useColorStates) image->SetColor(colorStates.at(at).Col());
  if (setNativeSize) image->SetNativeSize();
}

void SpriteProgressItem::SetAddtionalSprite(int index, bool enabled) {
  if (!additionalImage) return;
  if (index >= 0) additionalImage->SetSprite(additionalSprites.at(static_cast<std::size_t>(index)));
  additionalImage->SetEnabled(enabled);
}

}  // namespace fl

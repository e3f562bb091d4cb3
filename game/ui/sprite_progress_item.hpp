#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

namespace fl {

class UiImage;

// One mark of a progress row whose look (sprite, and optionally size and colour) follows a state index.
class SpriteProgressItem : public Component {
 public:
  struct SizeState {
    glm::vec2 size{0.f};
    glm::vec2 Size() const { return size; }
  };
  struct ColorState {
    Color col = Color::White;
    Color Col() const { return col; }
  };

  int StageIndex = 0;
  std::vector<std::shared_ptr<Sprite>> sprites;
  UiImage* image = nullptr;
  bool useSizeStates = false;
  std::vector<SizeState> sizeStates;
  bool useColorStates = false;
  std::vector<ColorState> colorStates;
  bool setNativeSize = false;
  std::vector<std::shared_ptr<Sprite>> additionalSprites;
  UiImage* additionalImage = nullptr;

  // Throws std::out_of_range for a state the item has no sprite (or size, colour) for.
  void SetProgressIndex(int index);
  // Shows (or hides) the overlay mark, with overlay sprite `index` when that is >= 0.
  void SetAddtionalSprite(int index, bool enabled);
};

}  // namespace fl

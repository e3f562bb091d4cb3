/*
 * Copies the font size on each update, once both labels are set.
 */
#include "game/ui/font_size_cloner.hpp"

#include "engine/ui/ui_text.hpp"

namespace fl {

void FontSizeCloner::Update() {
  if (CloneFrom && CloneTo) CloneTo->SetFontSize(CloneFrom->FontSize());
}

}  // namespace fl

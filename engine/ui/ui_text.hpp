#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.hpp"

namespace fl {

class Texture;

// Text inside its rect transform, `fontSize` canvas units tall, in the font that covers Latin and CJK. It is
// rasterised at the canvas's pixel scale so it stays sharp, and only again when text or size change.
class UiText : public Graphic {
 public:
  enum class Align { Start, Center, End };

  Align horizontal = Align::Center;
  Align vertical = Align::Center;

  UiText() { raycastTarget = false; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  // Width of the text in canvas units.
  float PreferredWidth() const;

  void Draw(UiDrawContext& context, const Rect& pixelRect) override;

 private:
  std::string text_;
  float fontSize_ = 32.f;
  std::shared_ptr<Texture> texture_;
  std::string rasterText_;
  int rasterSize_ = 0;
};

}  // namespace fl

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/lifetime.hpp"

namespace fl {

class Component;
class Graphic;
class Object;
class RenderComponent;
class TextLabel;

// One colour an effect tints: a renderer's material (the renderer's own copy, so other renderers keep the
// shared one), a UI graphic's colour or a text label's colour. It does nothing once its component is gone.
class ColorSlot {
 public:
  // Every material of the renderers (particles aside) and every UI graphic on `target`, and below it when
  // `withChildren`, inactive objects included.
  static std::vector<ColorSlot> Tintable(Object& target, bool withChildren);
  // The text label or UI text on `target`; an empty list when it has neither.
  static std::vector<ColorSlot> Label(Object& target);

  bool Alive() const { return owner_.Alive(); }
  Color Get() const;
  void Set(const Color& color) const;
  // Shows `text` when it is a label.
  void SetText(const std::string& text) const;

  friend bool operator==(const ColorSlot& a, const ColorSlot& b) {
    return a.owner_ == b.owner_ && a.index_ == b.index_;
  }

 private:
  ColorSlot(Component& owner, RenderComponent* renderer, std::size_t index, Graphic* graphic,
            TextLabel* label);

  Handle<Component> owner_;
  RenderComponent* renderer_ = nullptr;
  std::size_t index_ = 0;
  Graphic* graphic_ = nullptr;
  TextLabel* label_ = nullptr;
};

}  // namespace fl

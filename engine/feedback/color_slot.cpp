/*
 * Gives effects one way to read and write a colour, whether it lives in a renderer's material, a
 * UI graphic or a text label. Tintable and Label find the components and fill one of the three
 * pointers per slot; Get, Set and SetText branch on which one is set. Those raw pointers are
 * followed only after Alive() has confirmed the owning component.
 */
#include "engine/feedback/color_slot.hpp"

#include <string>

#include "engine/render/render_component.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_text.hpp"

namespace fl {

ColorSlot::ColorSlot(Component& owner, RenderComponent* renderer, std::size_t index, Graphic* graphic,
                     TextLabel* label)
    : owner_(&owner), renderer_(renderer), index_(index), graphic_(graphic), label_(label) {}

std::vector<ColorSlot> ColorSlot::Tintable(Object& target, bool withChildren) {
  std::vector<ColorSlot> slots;
  target.VisitSubtree(true, [&](Object& object) {
    for (RenderComponent* renderer : object.GetComponents<RenderComponent>()) {
      // A TextLabel is a renderer too, but its colour is reached through Label, so its materials
      // make no slots here.
      if (renderer->IsParticleRenderer() || dynamic_cast<TextLabel*>(renderer)) continue;
      for (std::size_t i = 0; i < renderer->SharedMaterials().size(); ++i) {
        if (renderer->SharedMaterials()[i])
          slots.push_back(ColorSlot(*renderer, renderer, i, nullptr, nullptr));
      }
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      slots.push_back(ColorSlot(*graphic, nullptr, 0, graphic, nullptr));
    }
    return withChildren;
  });
  return slots;
}

std::vector<ColorSlot> ColorSlot::Label(Object& target) {
  if (auto* label = target.GetComponent<TextLabel>()) return {ColorSlot(*label, nullptr, 0, nullptr, label)};
  // UiText is stored as a plain graphic; SetText casts it back to tell it from other graphics.
  if (auto* text = target.GetComponent<UiText>()) return {ColorSlot(*text, nullptr, 0, text, nullptr)};
  return {};
}

Color ColorSlot::Get() const {
  if (!Alive()) return Color::White;
  if (label_) return label_->GetColor();
  if (graphic_) return graphic_->GetColor();
  // The material list may be shorter than when the slot was made, so the index is tested again.
  if (index_ < renderer_->SharedMaterials().size()) return renderer_->GetMaterial(index_).GetColor();
  return Color::White;
}

void ColorSlot::Set(const Color& color) const {
  if (!Alive()) return;
  if (label_) {
    label_->SetColor(color);
  } else if (graphic_) {
    graphic_->SetColor(color);
  } else if (index_ < renderer_->SharedMaterials().size()) {
    renderer_->GetMaterial(index_).SetColor(color);
  }
}

void ColorSlot::SetText(const std::string& text) const {
  if (!Alive()) return;
  if (label_) {
    label_->SetText(text);
  } else if (auto* uiText = dynamic_cast<UiText*>(graphic_)) {
    uiText->SetText(text);
  }
}

}  // namespace fl

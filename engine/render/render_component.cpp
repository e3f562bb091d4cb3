/*
 * Keeps a list of material slots and, beside it, a flag per slot telling whether the material is
 * this renderer's own copy. Assigning a material clears the flag; GetMaterial copies a shared
 * material and sets it. Both lists must keep the same length.
 */
#include "engine/render/render_component.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace fl {

void RenderComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

void RenderComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    owned_[0] = false;
  }
}

Material& RenderComponent::GetMaterial(std::size_t index) {
  // An empty slot throws just like an index past the end.
  if (index >= materials_.size() || !materials_[index]) {
    throw std::out_of_range("the renderer has no material in slot " + std::to_string(index));
  }
  if (!owned_[index]) {
    materials_[index] = std::make_shared<Material>(*materials_[index]);
    owned_[index] = true;
  }
  return *materials_[index];
}

std::vector<Material*> RenderComponent::Materials() {
  std::vector<Material*> own;
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    // Empty slots are left out, so a position in the result may differ from the slot index.
    if (materials_[i]) own.push_back(&GetMaterial(i));
  }
  return own;
}

const Material& RenderComponent::MaterialOr(std::size_t index, const Material& fallback) const {
  return index < materials_.size() && materials_[index] ? *materials_[index] : fallback;
}

}  // namespace fl

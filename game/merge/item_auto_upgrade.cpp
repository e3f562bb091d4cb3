/*
 * Works out whether an upgrade table has a higher level, fetches a level by number, and writes a
 * level's look onto an item's materials and trail. The shared materials are prepared first:
 * ActivateRimLightingDefault sets the shader keywords, which Apply does not touch, so Apply only
 * changes values.
 */
#include "game/merge/item_auto_upgrade.hpp"

#include "engine/render/render_component.hpp"
#include "engine/render/trail_renderer.hpp"
#include "game/merge/item_craft.hpp"

namespace fl {

bool ItemAutoUpgrade::CanUpgrade(int currentLevel) const {
  // The size is cast to int before 1 is taken off, so an empty table gives -1 and refuses even
  // level 0. With three levels, 0 and 1 can upgrade and 2 cannot.
  return currentLevel < static_cast<int>(upgradeLevels.size()) - 1;
}

const UpgradeLevel& ItemAutoUpgrade::Get(int index) const {
  // Checked before the cast, which would turn -1 into a huge unsigned index; at() guards the upper
  // end.
  if (index < 0) throw std::out_of_range("upgrade level " + std::to_string(index) + " is below 0");
  return upgradeLevels.at(static_cast<std::size_t>(index));
}

void ItemAutoUpgrade::Apply(ItemCraft& item, const UpgradeLevel& upgradeLevel) {
  for (RenderComponent* renderer : item.autoUpgradeRenderers) {
    if (!renderer || renderer->IsParticleRenderer()) continue;
    // The renderer's own copies: other items of the kind keep their look.
    for (Material* material : renderer->Materials()) {
      material->SetFloat(kRimSwitch, 1.f);
      material->SetColor(kRimColor, upgradeLevel.rimColor);
      material->SetFloat(kRimMin, upgradeLevel.rimMin);
      material->SetFloat(kRimMax, upgradeLevel.rimMax);
    }
  }
  if (item.trail) item.trail->SetColors(upgradeLevel.trailColors);
}

void ItemAutoUpgrade::ActivateRimLightingDefault(const std::vector<RenderComponent*>& renderers) {
  for (RenderComponent* renderer : renderers) {
    if (!renderer || renderer->IsParticleRenderer()) continue;
    for (const std::shared_ptr<Material>& material : renderer->SharedMaterials()) {
      if (!material) continue;
      material->EnableKeyword(kRimLightingKeyword);
      material->DisableKeyword(kLightMaskKeyword);
      material->SetFloat(kRimSwitch, 1.f);
      material->SetColor(kRimColor, Color{0.f, 0.f, 0.f, 0.f});
      // Both thresholds at the far end: no rim shows until a level is applied.
      material->SetFloat(kRimMin, 2.f);
      material->SetFloat(kRimMax, 2.f);
    }
  }
}

}  // namespace fl

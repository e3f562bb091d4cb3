#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/draw_collector.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace fl {

// Base of everything that draws: mesh, sprite, particle, trail, line and text renderers. It holds the
// renderer's materials. They start out shared; GetMaterial/Materials give this renderer its own copies on
// first use, so changing them never touches the shared material or any other renderer.
class RenderComponent : public Component {
 public:
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The materials as assigned (shared with whoever else uses them).
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copy of material `index`, made on first use. Throws std::out_of_range.
  Material& GetMaterial(std::size_t index = 0);
  // Every material as this renderer's own copy.
  std::vector<Material*> Materials();
  bool OwnsMaterial(std::size_t index) const { return index < owned_.size() && owned_[index]; }

  // Particle renderers are skipped by looks that apply to solid items.
  virtual bool IsParticleRenderer() const { return false; }
  // Adds this renderer's draws for one camera. Called only while active and enabled.
  virtual void CollectDraws(DrawCollector& collector) = 0;

 protected:
  // The material used for slot `index`, or `fallback` when none is assigned.
  const Material& MaterialOr(std::size_t index, const Material& fallback) const;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
  int sortingOrder_ = 0;
};

}  // namespace fl

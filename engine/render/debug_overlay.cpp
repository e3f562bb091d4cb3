/*
 * Registers callbacks that supply debug lines and runs them on request. Attach creates an overlay
 * only when Find sees none in the scene, and Collect appends to the caller's vector without
 * clearing it.
 */
#include "engine/render/debug_overlay.hpp"

#include <algorithm>
#include <memory>

#include "engine/scene/scene.hpp"

namespace fl {

DebugOverlay& DebugOverlay::Attach(Scene& scene) {
  if (DebugOverlay* existing = Find(scene)) return *existing;
  return scene.Systems().BindOwned(std::make_unique<DebugOverlay>());
}

DebugOverlay* DebugOverlay::Find(Scene& scene) {
  return scene.Systems().TryResolve<DebugOverlay>();
}

int DebugOverlay::AddSource(Source source) {
  // Ids only count up, so a removed id is not reused.
  const int id = nextId_++;
  sources_.emplace_back(id, std::move(source));
  return id;
}

void DebugOverlay::RemoveSource(int id) {
  std::erase_if(sources_, [id](const auto& entry) { return entry.first == id; });
}

void DebugOverlay::Collect(std::vector<DebugLine>& out) const {
  for (const auto& [id, source] : sources_) source(out);
}

}  // namespace fl

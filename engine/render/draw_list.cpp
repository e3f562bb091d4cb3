/*
 * Chooses the step order for a pass and recycles per-frame meshes, which Reset releases by
 * rewinding a counter.
 */
#include "engine/render/draw_list.hpp"

namespace fl {

std::span<const PassStep> PassSteps(CameraClear clear) {
  static constexpr PassStep kSkyLast[] = {PassStep::Clear, PassStep::Opaque, PassStep::Sky,
                                          PassStep::Transparent};
  static constexpr PassStep kNoSky[] = {PassStep::Clear, PassStep::Opaque, PassStep::Transparent};
  if (clear == CameraClear::Sky) return kSkyLast;
  return kNoSky;
}

void DrawList::Reset(int width, int height) {
  targetWidth = width;
  targetHeight = height;
  lighting = FrameLighting{};
  for (CameraPass& pass : passes) {
    pass.opaque.clear();
    pass.transparent.clear();
  }
  passes.clear();
  stats = DrawStats{};
  frameMeshesUsed_ = 0;
}

Mesh& DrawList::NewFrameMesh() {
  // Growing a deque at its end leaves references to its elements valid, so draw items that already
  // point at earlier frame meshes survive this.
  if (frameMeshesUsed_ == frameMeshes_.size()) frameMeshes_.emplace_back("frame mesh");
  Mesh& mesh = frameMeshes_[frameMeshesUsed_++];
  mesh.Clear();
  return mesh;
}

}  // namespace fl

/*
 * Counts the draw lists it receives and keeps the latest statistics.
 */
#include "engine/render/renderer.hpp"

namespace fl {

void NullRenderer::Draw(const DrawList& list) {
  ++framesDrawn_;
  lastStats_ = list.stats;
}

}  // namespace fl

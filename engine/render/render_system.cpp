/*
 * Turns the scene into a draw list and passes it to the renderer, on request or from a frame hook.
 * The hook captures this object, so the destructor removes it; scene and renderer must outlive the
 * system.
 */
#include "engine/render/render_system.hpp"

#include "engine/render/draw_list_builder.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

RenderSystem::RenderSystem(Scene& scene, Renderer& renderer) : scene_(scene), renderer_(renderer) {}

RenderSystem::~RenderSystem() {
  if (hookId_ != 0) scene_.RemoveFrameHook(hookId_);
}

void RenderSystem::Render(int pixelWidth, int pixelHeight) {
  BuildDrawList(scene_, pixelWidth, pixelHeight, list_);
  renderer_.Draw(list_);
}

void RenderSystem::RenderEachFrame(int pixelWidth, int pixelHeight) {
  // Replaces an earlier hook, so a second call changes the size instead of drawing twice.
  if (hookId_ != 0) scene_.RemoveFrameHook(hookId_);
  hookId_ = scene_.AddFrameHook(FramePhase::Render,
                                [this, pixelWidth, pixelHeight] { Render(pixelWidth, pixelHeight); });
}

}  // namespace fl

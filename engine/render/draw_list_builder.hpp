#pragma once

#include "engine/render/draw_list.hpp"

namespace fl {

class Scene;

// Turns the scene's cameras, lights and renderers into one frame's draw list: one pass per enabled camera in
// depth order, then each camera's view of the debug overlay's lines (when the scene has one and it has
// lines), then the screen overlay (screen-space text) when there is any.
void BuildDrawList(Scene& scene, int width, int height, DrawList& out);

}  // namespace fl

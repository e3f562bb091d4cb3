#pragma once

#include <span>

#include "engine/render/camera.hpp"
#include "engine/render/debug_overlay.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace fl {

// How wide debug lines look on screen.
inline constexpr float kDebugLinePixels = 2.f;

// Adds the lines the camera renders (by layer) to `mesh`, each as a quad facing the camera that is
// `pixelWidth` pixels wide at both ends, near or far.
void AddDebugLines(Mesh& mesh, std::span<const DebugLine> lines, const Camera& camera,
                   float pixelWidth = kDebugLinePixels);

// Unlit, opaque, both sides, vertex colours: what debug lines are drawn with.
const Material& DebugLineMaterial();

}  // namespace fl

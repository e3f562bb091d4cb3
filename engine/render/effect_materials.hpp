#pragma once

#include <memory>

#include "engine/render/material.hpp"

namespace fl::effects {

// A soft round dot, white, for particles.
std::shared_ptr<Texture> SoftDotTexture();
// The material particles use when none is assigned: unlit, blended, the soft dot.
const Material& ParticleMaterial();
// The material trails and lines use when none is assigned: unlit, blended, vertex colours.
const Material& RibbonMaterial();

}  // namespace fl::effects

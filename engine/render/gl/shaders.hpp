#pragma once

#include <string>

namespace fl::gl {

// The shader sources without a version line; the renderer puts "#version 300 es" or "#version 330 core"
// first.
extern const char* const kSurfaceVertexShader;
extern const char* const kSurfaceFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

// The parts of the surface shader one draw uses.
struct SurfaceVariant {
  bool textured = false;     // a base map is sampled; without one the base colour is used as it is
  bool lit = false;          // toon lighting from the frame's lights
  bool pointLights = false;  // the frame has point lights, on lit surfaces only
  bool rim = false;          // the rim light, on lit surfaces only
  bool fog = false;
};

// The #define lines that compile kSurfaceFragmentShader for this variant.
std::string SurfaceDefines(const SurfaceVariant& variant);

// The version line and precision for the context at hand.
std::string ShaderHeader(bool gles);

}  // namespace fl::gl

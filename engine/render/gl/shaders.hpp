#pragma once

#include <string>

namespace fl::gl {

// The shader sources without a version line; the renderer puts "#version 300 es" or "#version 330 core"
// first.
extern const char* const kSurfaceVertexShader;
extern const char* const kSurfaceFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

// The version line and precision for the context at hand.
std::string ShaderHeader(bool gles);

}  // namespace fl::gl

/*
 * Resolves the GL function pointers by expanding the function list into one lookup per entry.
 */
#include "engine/render/gl/gl_api.hpp"

namespace fl::gl {

const char* Functions::Load(const std::function<void*(const char*)>& lookup) {
#define FL_GL_LOAD(type, name)                  \
  name = reinterpret_cast<type>(lookup(#name)); \
  if (!name) return #name;
  FL_GL_FUNCTIONS(FL_GL_LOAD)
#undef FL_GL_LOAD
  return nullptr;
}

}  // namespace fl::gl

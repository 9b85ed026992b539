/*
 * Defines the function pointers listed in SP_GL_FUNCTIONS, fills them through SDL, and turns the
 * driver's name and error codes into strings. loadGl() must succeed before glRendererName(), which
 * calls through one of those pointers.
 */
#include "platform/runtime/window/GlApi.h"

#include <SDL.h>

#include <stdexcept>

namespace sp::gl {

#define SP_GL_DEFINE(type, name) type name = nullptr;
SP_GL_FUNCTIONS(SP_GL_DEFINE)
#undef SP_GL_DEFINE

void loadGl() {
// Stops at the first null result, so on a first load the entries after it are still null.
#define SP_GL_LOAD(type, name)                                 \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
  if (!name)                                                   \
    throw std::runtime_error("OpenGL driver lacks " #name ": " + std::string(SDL_GetError()));
  SP_GL_FUNCTIONS(SP_GL_LOAD)
#undef SP_GL_LOAD
}

std::string glRendererName() {
  const GLubyte* name = glGetString(GL_RENDERER);
  // glGetString returns null on error, and a std::string must not be built from null.
  return name ? reinterpret_cast<const char*>(name) : "";
}

std::string glErrorName(GLenum error) {
  switch (error) {
    case GL_NO_ERROR:
      return "GL_NO_ERROR";
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default:
      return "GL error " + std::to_string(error);
  }
}

}  // namespace sp::gl

// The OpenGL entry points the runtime uses, loaded through SDL once a context
// is current.
//
// Implements:
//   - one function pointer per GL call the window and renderer make, named as
//     in the GL headers and living in sp::gl (so they never clash with the
//     symbols libGL exports);
//   - loadGl(): fills them with SDL_GL_GetProcAddress and names the first one
//     the driver lacks.
// Limits: only calls that OpenGL ES 3.0 also has are listed, so the renderer
// ports to GLES by changing the context request and the shader header line.
// Adding a call means adding one line to SP_GL_FUNCTIONS.
#pragma once

#include <GL/glcorearb.h>

#include <string>

// Each row pairs a function pointer type from glcorearb.h with the entry point's exact name, and X
// is the macro the user of the list passes in. The list is expanded with SP_GL_DECLARE below, and
// with SP_GL_DEFINE and SP_GL_LOAD in GlApi.cpp, so one row yields the declaration, the definition
// and the loading code together. Rows load from top to bottom. The type must belong to the name:
// loadGl() uses reinterpret_cast, so a mismatched pair still compiles and calls through the wrong
// signature. Each row except the last needs its trailing backslash, or the macro ends there.
#define SP_GL_FUNCTIONS(X)                                                     \
  X(PFNGLGETERRORPROC, glGetError)                                             \
  X(PFNGLGETSTRINGPROC, glGetString)                                           \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                       \
  X(PFNGLVIEWPORTPROC, glViewport)                                             \
  X(PFNGLCLEARPROC, glClear)                                                   \
  X(PFNGLFLUSHPROC, glFlush)                                                   \
  X(PFNGLFINISHPROC, glFinish)                                                 \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                         \
  X(PFNGLSCISSORPROC, glScissor)                                               \
  X(PFNGLENABLEPROC, glEnable)                                                 \
  X(PFNGLDISABLEPROC, glDisable)                                               \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                           \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                                           \
  X(PFNGLCULLFACEPROC, glCullFace)                                             \
  X(PFNGLFRONTFACEPROC, glFrontFace)                                           \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                           \
  X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                   \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                       \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                         \
  X(PFNGLREADBUFFERPROC, glReadBuffer)                                         \
  X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                       \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                         \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                   \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                         \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                         \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                               \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                         \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                               \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)               \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                       \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                     \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                   \
  X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                       \
  X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                 \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                         \
  X(PFNGLCREATESHADERPROC, glCreateShader)                                     \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                                     \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                                   \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                       \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                             \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                                     \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                   \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                                     \
  X(PFNGLDETACHSHADERPROC, glDetachShader)                                     \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                       \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                     \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                           \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                   \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                         \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                         \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                           \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                           \
  X(PFNGLUNIFORM1FVPROC, glUniform1fv)                                         \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                                           \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                                           \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                           \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                             \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                                       \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                 \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                                       \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                   \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                         \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                   \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                               \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                         \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                               \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                     \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)               \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                 \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                             \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                       \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                             \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)

namespace sp::gl {

// The row X(PFNGLCLEARPROC, glClear) becomes "extern PFNGLCLEARPROC glClear;". The extern matters
// because this header is included by several sources: without it each of them would define its own
// pointer and linking would fail on duplicates. The single definition sits in GlApi.cpp and starts
// as nullptr, so a GL call made before loadGl() goes through a null pointer. The helper macro is
// undefined again after use, while SP_GL_FUNCTIONS stays defined because GlApi.cpp expands it too.
#define SP_GL_DECLARE(type, name) extern type name;
// The pointers carry GL's own names, so code that can see sp::gl writes glClear(mask) as if it
// were a plain function and C++ calls through the pointer. They are one set for the whole process,
// shared by all the code that includes this header, and nothing here locks them: loadGl() has to
// finish before another thread makes a GL call.
SP_GL_FUNCTIONS(SP_GL_DECLARE)
#undef SP_GL_DECLARE

// Needs a current context. Throws std::runtime_error naming a missing entry point.
void loadGl();

// The driver's GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"; needs a current
// context.
std::string glRendererName();

// "GL_INVALID_ENUM" and friends, for messages.
std::string glErrorName(GLenum error);

}  // namespace sp::gl

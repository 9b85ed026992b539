/*
 * Compiles a vertex and a fragment body, each behind kVersion, links them and keeps just the
 * linked program. The constructor either leaves a linked program or throws with the driver's log,
 * its GL objects deleted on the way out. The setters find a uniform through location, which
 * remembers the answer, and write to whichever program is current, so use() must come before
 * set().
 */
#include "platform/runtime/render/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace sp::runtime {
namespace {

using namespace sp::gl;

GLuint compile(const std::string& program, GLenum stage, const std::string& body) {
  GLuint shader = glCreateShader(stage);
  const char* parts[] = {ShaderProgram::kVersion, body.c_str()};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // With a log length of 0 the one zeroed char still ends the message as an empty string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  glDeleteShader(shader);
  throw std::runtime_error("shader '" + program + "' (" +
                           (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                           ") does not compile: " + log.data());
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, const std::string& vertex,
                             const std::string& fragment)
    : name_(std::move(name)) {
  GLuint vs = compile(name_, GL_VERTEX_SHADER, vertex);
  GLuint fs = 0;
  try {
    fs = compile(name_, GL_FRAGMENT_SHADER, fragment);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the vertex shader is deleted here.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // A shader deleted while attached lives on with the program, and with a
  // fresh shader cache it holds its whole compiled form: detached, it goes now.
  glDetachShader(program_, vs);
  glDetachShader(program_, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok) return;
  GLint length = 0;
  glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
  glGetProgramInfoLog(program_, length, nullptr, log.data());
  // Deleted by hand for the same reason: no destructor follows the throw.
  glDeleteProgram(program_);
  throw std::runtime_error("shader '" + name_ + "' does not link: " + log.data());
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

void ShaderProgram::use() const { glUseProgram(program_); }

GLint ShaderProgram::location(const char* name) {
  auto it = locations_.find(name);
  // An unknown name is stored as -1, which glUniform calls ignore, so GL is asked once per name.
  if (it == locations_.end())
    it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
  return it->second;
}

void ShaderProgram::set(const char* name, int v) { glUniform1i(location(name), v); }
void ShaderProgram::set(const char* name, float v) { glUniform1f(location(name), v); }
void ShaderProgram::set(const char* name, float x, float y) { glUniform2f(location(name), x, y); }
void ShaderProgram::set(const char* name, Vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
void ShaderProgram::set(const char* name, Color c) {
  glUniform4f(location(name), c.r, c.g, c.b, c.a);
}
void ShaderProgram::set(const char* name, std::span<const float> values) {
  glUniform1fv(location(name), static_cast<GLsizei>(values.size()), values.data());
}
void ShaderProgram::set(const char* name, const Mat4& m) {
  // GL_FALSE: the sixteen floats are read column by column, without transposing.
  glUniformMatrix4fv(location(name), 1, GL_FALSE, m.m);
}

}  // namespace sp::runtime

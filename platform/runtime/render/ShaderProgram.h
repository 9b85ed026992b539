// A linked GLSL program and its uniforms by name.
//
// Sources are bodies without a version line; kVersion goes in front (the
// one line that changes for GLES). A compile or link failure throws
// std::runtime_error with the program's name and the driver's log.
#pragma once

#include <map>
#include <span>
#include <string>

#include "platform/runtime/render/Mat4.h"
#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

class ShaderProgram {
 public:
  static constexpr const char* kVersion = "#version 330 core\n";

  ShaderProgram(std::string name, const std::string& vertex, const std::string& fragment);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const;
  // Uniform setters; names the program does not use are ignored, as GL does.
  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, float x, float y);
  void set(const char* name, Vec3 v);
  void set(const char* name, Color c);
  void set(const char* name, const Mat4& m);
  void set(const char* name, std::span<const float> values);  // a float array

 private:
  GLint location(const char* name);

  std::string name_;
  GLuint program_ = 0;
  std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace sp::runtime

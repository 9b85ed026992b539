// Draws DrivingEffects into the 3D scene: skid marks as dark quads laid on the
// road, smoke, dust and sparks as soft round billboards facing the camera.
//
//   EffectPainter painter;                       // GL context current
//   painter.draw(effects, viewProj, right, up);  // after the opaque scene
//
// Two draw calls whatever the count (marks, then particles), alpha blended,
// depth tested but not written, so they cost the same at every quality
// level and show at "Low" too. Returns the triangles drawn.
#pragma once

#include <vector>

#include "platform/runtime/render/DrivingEffects.h"
#include "platform/runtime/render/Mat4.h"
#include "platform/runtime/render/ShaderProgram.h"

namespace sp::runtime {

class EffectPainter {
 public:
  EffectPainter();
  ~EffectPainter();
  EffectPainter(const EffectPainter&) = delete;
  EffectPainter& operator=(const EffectPainter&) = delete;

  // `right` and `up`: the camera's, in world space.
  int draw(const DrivingEffects& effects, const Mat4& viewProj, Vec3 right, Vec3 up);
  // Draws a mark and a particle that leave no pixel, so that a JIT driver
  // compiles both draws' code now (a level's first frame) rather than at the
  // first skid mid-drive.
  void warmUp(const Mat4& viewProj);

  struct Vertex {
    float position[3];
    float color[4];
    float local[2];  // -1..1 across a particle, 0 on a mark
  };
  // The triangles of both kinds, marks first; the count of mark vertices in `marks`.
  static void build(const DrivingEffects& effects, Vec3 right, Vec3 up, std::vector<Vertex>& out,
                    size_t& marks);

 private:
  // Draws vertices_, the first `marks` of them as marks laid on the road.
  void submit(const Mat4& viewProj, size_t marks);

  ShaderProgram program_;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace sp::runtime

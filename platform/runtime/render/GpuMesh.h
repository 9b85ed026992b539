// A Mesh uploaded to the GPU: one vertex array with its vertex and index buffers.
#pragma once

#include <cstdint>

#include "platform/runtime/render/Mesh.h"
#include "platform/runtime/window/GlApi.h"

namespace sp::runtime {

class GpuMesh {
 public:
  explicit GpuMesh(const Mesh& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void bind() const;
  // Indices [first, first + count) of the bound mesh.
  static void draw(uint32_t firstIndex, uint32_t indexCount);

 private:
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace sp::runtime

// A model as the renderer draws it: vertices, triangles and named parts.
//
// Every vertex carries its own colour and a Surface that picks the shading
// (paint, glass, lights, facade windows...), so one draw call can hold many
// looks. A part is a run of triangles that takes one material slot of the
// object's Renderer; a part without a slot keeps its vertex colours. Cars
// also carry wheel mounts: the renderer draws the named wheel mesh at each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/render/Bounds.h"

namespace sp::runtime {

enum class Surface : uint8_t {
  Paint,     // the material's paint kind: glossy, matte or chrome
  Plain,     // rough diffuse: plastics, rubber, concrete, road paint
  Glass,     // dark and reflective
  Emissive,  // lights and glowing markers: unlit, shines through fog
  Chrome,    // bare metal whatever the material says: rims, trims
  Facade,    // building walls: the shader draws floors of windows
  Asphalt,
  Pavement,  // paving slabs
  Grass,
  Water,  // the sea: moving waves, the sky mirrored from "High" up
};

struct Vertex {
  Vec3 position;
  Vec3 normal;
  uint8_t color[4] = {255, 255, 255, 255};
  Surface surface = Surface::Plain;
  uint8_t pad[3] = {};
};
static_assert(sizeof(Vertex) == 32, "the GPU layout expects 32-byte vertices");

struct MeshPart {
  std::string name;
  uint32_t firstIndex = 0, indexCount = 0;
  int slot = -1;  // the Renderer's material slot, or -1 for the vertex colours
};

struct WheelMount {
  Vec3 position;  // the hub, in the model's frame
  bool steers = false;
  bool left = false;  // mirrored so the rim faces outwards
};

class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<MeshPart> parts;
  std::vector<WheelMount> wheels;
  std::string wheelMesh;    // the mesh drawn at every mount
  bool blobShadow = false;  // a soft shadow on the ground under it (cars)

  size_t triangleCount() const { return indices.size() / 3; }
  Bounds bounds() const;
  const MeshPart* part(std::string_view name) const;
  // Appends another mesh; parts of the same name and slot merge into one run.
  void append(const Mesh& other);
};

}  // namespace sp::runtime

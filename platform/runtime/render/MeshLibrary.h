// Every model the renderer can draw, by the name a Renderer's `mesh` holds.
//
//   "car:N"          car N of the garage (0 .. 29), wheels drawn at its mounts
//   "car:N:partK"    section K (0 nose, 1 middle, 2 tail, 3 roof) of car N, for
//                    bodies painted part by part; section 0 carries the wheels
//   "wheel:N"        car N's wheel; "wheel" a mid-size one
//   "checkpointGate", "navArrow", "coneMarker", "box"   see PropModels.h
//
// Meshes are built on first use and kept. The detail level (0 .. 3, as the
// quality levels) sets how round the round things are.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/render/Mesh.h"

namespace sp::runtime {

class MeshLibrary {
 public:
  explicit MeshLibrary(int detail = 1);
  int detail() const { return detail_; }
  // nullptr when no model has that name.
  const Mesh* find(std::string_view name);

 private:
  bool build(std::string_view name, Mesh& out) const;
  static bool buildCar(std::string_view name, int round, Mesh& out);

  int detail_;
  std::map<std::string, Mesh, std::less<>> meshes_;
};

}  // namespace sp::runtime

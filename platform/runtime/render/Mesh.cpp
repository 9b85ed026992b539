/*
 * Looks up a mesh's parts, measures its bounds and joins two meshes into one. Joining keeps each
 * part a single unbroken run of indices, because a MeshPart can describe only a start and a count.
 */
#include "platform/runtime/render/Mesh.h"

#include <utility>

namespace sp::runtime {

Bounds Mesh::bounds() const {
  Bounds b;
  for (const Vertex& v : vertices) b.add(v.position);
  return b;
}

const MeshPart* Mesh::part(std::string_view name) const {
  for (const MeshPart& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

void Mesh::append(const Mesh& other) {
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  // Rebuild the index list part by part so each merged part stays one run.
  std::vector<std::pair<MeshPart, std::vector<uint32_t>>> runs;
  // Finds the list for a part's name and slot, or adds an empty one, so parts keep the order in
  // which they first appear.
  auto runOf = [&](const MeshPart& p) -> std::vector<uint32_t>& {
    for (auto& [part, list] : runs)
      if (part.name == p.name && part.slot == p.slot) return list;
    runs.push_back({p, {}});
    return runs.back().second;
  };
  for (const MeshPart& p : parts)
    runOf(p).insert(runOf(p).end(), indices.begin() + p.firstIndex,
                    indices.begin() + p.firstIndex + p.indexCount);
  for (const MeshPart& p : other.parts) {
    auto& list = runOf(p);
    // The other mesh's vertices now follow ours, so its indices shift: after 100 vertices its
    // index 5 becomes 105.
    for (uint32_t i = 0; i < p.indexCount; ++i)
      list.push_back(base + other.indices[p.firstIndex + i]);
  }
  // Cleared only now, as the runs above were read through the old indices and parts.
  indices.clear();
  parts.clear();
  for (auto& [part, list] : runs) {
    part.firstIndex = static_cast<uint32_t>(indices.size());
    part.indexCount = static_cast<uint32_t>(list.size());
    indices.insert(indices.end(), list.begin(), list.end());
    parts.push_back(part);
  }
  wheels.insert(wheels.end(), other.wheels.begin(), other.wheels.end());
  // A mesh names one wheel for all its mounts, so a name already set wins.
  if (wheelMesh.empty()) wheelMesh = other.wheelMesh;
  blobShadow = blobShadow || other.blobShadow;
}

}  // namespace sp::runtime

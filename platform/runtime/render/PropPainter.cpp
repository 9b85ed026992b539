/*
 * Draws map props in instanced batches, with one mesh and one instance buffer for each model slot.
 * The constructor ties each buffer to its mesh's vertex array, so a pass only has to refill
 * buffers. setPlaces turns the map's places into ready-made instances, and draw sorts those it
 * keeps into per-slot lists, then issues one call per non-empty list. Both draw and warmUp end by
 * restoring the constant attributes that meshes drawn alone rely on.
 */
#include "platform/runtime/render/PropPainter.h"

#include <algorithm>
#include <cstddef>

namespace sp::runtime {

using namespace sp::gl;

PropPainter::PropPainter() {
  glGenBuffers(kModels, instances_.data());
  constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
  for (size_t k = 0; k < kModels; ++k) {
    // Undoes model(): slot 7 is kind 3 (7 / 2) with its near model (7 % 2 = 1).
    auto kind = static_cast<PropKind>(k / 2);
    Mesh mesh = k % 2 ? MapProps::nearModel(kind) : MapProps::model(kind);
    models_[k] = std::make_unique<GpuMesh>(mesh);
    indexCounts_[k] = static_cast<uint32_t>(mesh.indices.size());
    // Each model reads its places from the start of a buffer of its own: a
    // JIT driver (llvmpipe) builds its vertex fetch for the attributes'
    // offsets, and places at an offset that moved with the view made it
    // compile a new one mid-drive.
    models_[k]->bind();
    glBindBuffer(GL_ARRAY_BUFFER, instances_[k]);
    glEnableVertexAttribArray(kPlaceAttribute);
    glVertexAttribPointer(kPlaceAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, place)));
    // Divisor 1 steps the attribute once per instance, so all vertices of one prop share its
    // place.
    glVertexAttribDivisor(kPlaceAttribute, 1);
    glEnableVertexAttribArray(kTurnAttribute);
    glVertexAttribPointer(kTurnAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, turn)));
    glVertexAttribDivisor(kTurnAttribute, 1);
  }
  glBindVertexArray(0);
}

PropPainter::~PropPainter() { glDeleteBuffers(kModels, instances_.data()); }

void PropPainter::setPlaces(const std::vector<PropPlace>& places) {
  places_.clear();
  places_.reserve(places.size());
  for (const PropPlace& p : places) {
    Vec3 across = Quat::axisAngle({0, 1, 0}, p.yaw) * Vec3{1, 0, 0};
    // The model's radius grows with the place's size, so culling matches what is drawn.
    float radius = MapProps::radius(p.kind) * p.size;
    places_.push_back(
        {p.kind,
         p.position,
         radius,
         {{p.position.x, p.position.y, p.position.z, p.size}, {across.x, across.z, 0, 0}}});
  }
}

void PropPainter::placeAsIs() {
  glVertexAttrib4f(kPlaceAttribute, 0, 0, 0, 1);
  glVertexAttrib4f(kTurnAttribute, 1, 0, 0, 0);
}

void PropPainter::warmUp() {
  // A place of size 0: every corner of the model lands on one point.
  const Instance none{{0, 0, 0, 0}, {1, 0, 0, 0}};
  // Borrowing slot 0's buffer is harmless, since draw refills a slot's buffer before drawing from
  // it.
  glBindBuffer(GL_ARRAY_BUFFER, instances_[0]);
  glBufferData(GL_ARRAY_BUFFER, sizeof none, &none, GL_STREAM_DRAW);
  models_[0]->bind();
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCounts_[0]), GL_UNSIGNED_INT,
                          nullptr, 1);
  glBindVertexArray(0);
  placeAsIs();
}

PropPainter::Drawn PropPainter::draw(const std::vector<const MapChunk*>& chunks,
                                     const Frustum& frustum, Vec3 eye, Reach reach, bool shadowPass,
                                     const ScreenCover* cover) {
  Drawn drawn;
  for (auto& v : visible_) v.clear();
  std::array<float, kPropKinds> reach2{};
  for (int k = 0; k < kPropKinds; ++k) {
    auto kind = static_cast<PropKind>(k);
    float r = std::min(reach.draw, MapProps::reach(kind));
    // A squared distance is never below 0, so a reach of -1 rejects every place of a kind that
    // casts no shadow.
    reach2[static_cast<size_t>(k)] = shadowPass && !MapProps::castsShadow(kind) ? -1.0f : r * r;
  }
  const float near2 = reach.near * reach.near;
  // Chunk runs index places_ directly, so setPlaces must keep the map's order; a run past the end
  // is cut short.
  for (const MapChunk* c : chunks)
    for (uint32_t i = c->firstProp; i < c->firstProp + c->propCount && i < places_.size(); ++i) {
      const Placed& p = places_[i];
      // Distance is measured over the ground, ignoring height.
      float dx = p.foot.x - eye.x, dz = p.foot.z - eye.z, d2 = dx * dx + dz * dz;
      if (d2 > reach2[static_cast<size_t>(p.kind)] || !frustum.intersects(p.foot, p.radius))
        continue;
      // Chosen before the cover test because the hidden triangle count depends on the model. A
      // near distance of 0 always gives the plain one.
      size_t m = model(p.kind, d2 < near2);
      if (cover && cover->hides(p.foot, p.radius)) {
        drawn.hiddenTriangles += static_cast<int>(indexCounts_[m] / 3);
        continue;
      }
      visible_[m].push_back(p.instance);
    }

  for (size_t k = 0; k < visible_.size(); ++k) {
    auto count = static_cast<GLsizei>(visible_[k].size());
    if (count == 0) continue;
    glBindBuffer(GL_ARRAY_BUFFER, instances_[k]);
    // Replaces the buffer's whole contents, so instances start at offset 0, where the
    // constructor's pointers read.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(visible_[k].size() * sizeof(Instance)),
                 visible_[k].data(), GL_STREAM_DRAW);
    models_[k]->bind();
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCounts_[k]), GL_UNSIGNED_INT,
                            nullptr, count);
    drawn.triangles += static_cast<int>(indexCounts_[k] / 3) * count;
    drawn.props += count;
    ++drawn.drawCalls;
  }
  glBindVertexArray(0);
  placeAsIs();
  return drawn;
}

}  // namespace sp::runtime

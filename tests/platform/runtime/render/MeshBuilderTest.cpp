// A box's faces left out one by one: a piece that lies against another, or
// inside a wall, leaves out the faces no eye can see.
#include <gtest/gtest.h>

#include "platform/runtime/render/MeshBuilder.h"

namespace sp::runtime {
namespace {

TEST(MeshBuilder, ABoxLeavesOutTheFacesItIsAskedTo) {
  struct Case {
    unsigned skip;
    Vec3 gone;  // the normal of the face left out
  };
  const Case cases[] = {
      {MeshBuilder::kNoPlusX, {1, 0, 0}}, {MeshBuilder::kNoMinusX, {-1, 0, 0}},
      {MeshBuilder::kNoPlusZ, {0, 0, 1}}, {MeshBuilder::kNoMinusZ, {0, 0, -1}},
      {MeshBuilder::kNoTop, {0, 1, 0}},   {MeshBuilder::kNoBottom, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    MeshBuilder b;
    b.box({1, 2, 3}, {0.5f, 1, 2}, c.skip);
    Mesh m = b.build();
    EXPECT_EQ(m.indices.size(), 5u * 6u) << c.skip;
    for (const Vertex& v : m.vertices)
      EXPECT_LT(dot(v.normal, c.gone), 0.5f) << c.skip << ": a face with the normal left out";
  }
  MeshBuilder all;
  all.box({0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(all.build().indices.size(), 6u * 6u);
}

}  // namespace
}  // namespace sp::runtime

// A prop's near model is its plain model made rounder: the same shape in the
// same colours, more faces only where it is round.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "platform/runtime/render/MapProps.h"

namespace sp::runtime {
namespace {

struct Extent {
  Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  std::set<std::tuple<uint8_t, uint8_t, uint8_t>> colours;
};

Extent extentOf(const Mesh& mesh) {
  Extent e;
  for (const Vertex& v : mesh.vertices) {
    e.low = {std::min(e.low.x, v.position.x), std::min(e.low.y, v.position.y),
             std::min(e.low.z, v.position.z)};
    e.high = {std::max(e.high.x, v.position.x), std::max(e.high.y, v.position.y),
              std::max(e.high.z, v.position.z)};
    e.colours.insert({v.color[0], v.color[1], v.color[2]});
  }
  return e;
}

TEST(MapProps, ANearModelIsThePlainOneRounder) {
  for (int k = 0; k < kPropKinds; ++k) {
    auto kind = static_cast<PropKind>(k);
    Mesh plain = MapProps::model(kind), near = MapProps::nearModel(kind);
    Extent a = extentOf(plain), b = extentOf(near);
    // A ring of twice the segments reaches a little further between the old
    // corners: up to a sixteenth of its radius where nine faces went round.
    Vec3 size = a.high - a.low;
    for (auto [moved, across] : {std::pair{b.low.x - a.low.x, size.x},
                                 {b.high.x - a.high.x, size.x},
                                 {b.low.y - a.low.y, size.y},
                                 {b.high.y - a.high.y, size.y},
                                 {b.low.z - a.low.z, size.z},
                                 {b.high.z - a.high.z, size.z}})
      EXPECT_LT(std::fabs(moved), across * 0.05f) << "kind " << k;
    EXPECT_EQ(a.colours, b.colours) << "kind " << k;
    // Its whole model lies within the radius the view culls the place by.
    for (const Vertex& v : near.vertices)
      ASSERT_LE(v.position.length(), MapProps::radius(kind) * 1.001f) << "kind " << k;
  }
  struct Case {
    PropKind kind;
    bool rounder;
  };
  // Boxes stay boxes; tubes and balls get more faces.
  const Case cases[] = {{PropKind::Tree, true},    {PropKind::Lamp, true},
                        {PropKind::Bollard, true}, {PropKind::Bin, true},
                        {PropKind::Crates, false}, {PropKind::Bench, false}};
  for (const Case& c : cases) {
    size_t plain = MapProps::model(c.kind).indices.size(),
           near = MapProps::nearModel(c.kind).indices.size();
    if (c.rounder)
      EXPECT_GT(near, plain * 3 / 2) << "kind " << static_cast<int>(c.kind);
    else
      EXPECT_EQ(near, plain) << "kind " << static_cast<int>(c.kind);
  }
}

TEST(MapProps, EveryFaceOfEveryModelLooksTheWayItsCornersAreLit) {
  // A face wound the other way is culled from the front and drawn from behind:
  // the prop would show its inside.
  for (int k = 0; k < kPropKinds; ++k)
    for (const Mesh& m :
         {MapProps::model(static_cast<PropKind>(k)), MapProps::nearModel(static_cast<PropKind>(k))})
      for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &c = m.vertices[m.indices[i + 2]];
        Vec3 face = cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(dot(face, a.normal + b.normal + c.normal), 0)
            << "kind " << k << ", face " << i / 3 << " of " << m.indices.size() / 3;
      }
}

}  // namespace
}  // namespace sp::runtime

// The sun's kept square read back texel by texel: whatever the movers did
// over the frames before, the square the world reads holds the map's casters
// and the movers where they are now, as a square drawn afresh would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/runtime/render/GpuMesh.h"
#include "platform/runtime/render/MeshBuilder.h"
#include "platform/runtime/render/ShaderProgram.h"
#include "platform/runtime/render/SunShadows.h"
#include "platform/runtime/window/Window.h"
#include "tests/support/VirtualDisplay.h"

namespace sp::runtime {
namespace {

using namespace sp::gl;

constexpr int kTexels = 512;
constexpr float kHalfSide = 40;
const Vec3 kSun = Vec3{0.3f, 1, 0.2f} * (1 / Vec3{0.3f, 1, 0.2f}.length());

Bounds box(Vec3 min, Vec3 max) {
  Bounds b;
  b.add(min);
  b.add(max);
  return b;
}

Bounds car(float x, float z) { return box({x - 2, 0, z - 1}, {x + 2, 1.5f, z + 1}); }

bool same(const Mat4& a, const Mat4& b) { return std::equal(std::begin(a.m), std::end(a.m), b.m); }

class SunShadowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.available()) GTEST_SKIP() << display_.reason();
    window_ = std::make_unique<Window>(WindowOptions{.width = 64, .height = 64, .vsync = false});
    // Boxes are drawn as one unit cube stretched between a mover's corners.
    program_ = std::make_unique<ShaderProgram>("test boxes", R"GLSL(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform vec3 uMin;
uniform vec3 uMax;
void main() { gl_Position = uViewProj * vec4(mix(uMin, uMax, aPosition), 1.0); }
)GLSL",
                                               "void main() {}\n");
    MeshBuilder b;
    b.box({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f});
    Mesh cube = b.build();
    cubeIndices_ = static_cast<uint32_t>(cube.indices.size());
    cube_ = std::make_unique<GpuMesh>(cube);
    glGenFramebuffers(1, &readBack_);
  }
  void TearDown() override {
    if (readBack_) glDeleteFramebuffers(1, &readBack_);
  }

  void drawBox(const Bounds& b, const Mat4& lightViewProj) {
    program_->use();
    program_->set("uViewProj", lightViewProj);
    program_->set("uMin", b.min);
    program_->set("uMax", b.max);
    cube_->bind();
    GpuMesh::draw(0, cubeIndices_);
  }

  // One frame of the sun's: the ground and a tall building as the map, `movers` as the cars.
  const Mat4& frame(SunShadows& sun, Vec3 wanted, const std::vector<Bounds>& movers) {
    SunShadows::Casters casters;
    casters.map = [&](const Mat4& m) {
      drawBox(box({-300, -1, -300}, {300, 0, 300}), m);
      drawBox(box({5, 0, 5}, {12, 20, 12}), m);
    };
    casters.movers = movers;
    casters.drawMover = [&](size_t i, const Mat4& m) { drawBox(movers[i], m); };
    glEnable(GL_DEPTH_TEST);
    const Mat4& m = sun.update(kTexels, kHalfSide, false, kSun, wanted, casters);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return m;
  }

  std::vector<uint16_t> depths(const SunShadows& sun) {
    glBindFramebuffer(GL_FRAMEBUFFER, readBack_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sun.texture(), 0);
    std::vector<uint16_t> texels(static_cast<size_t>(sun.size()) * sun.size());
    glReadPixels(0, 0, sun.size(), sun.size(), GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 texels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return texels;
  }

  // What a square drawn afresh for this view holds.
  std::vector<uint16_t> fresh(Vec3 wanted, const std::vector<Bounds>& movers) {
    SunShadows sun;
    frame(sun, wanted, movers);
    return depths(sun);
  }

  // Texels further apart than a step or two of depth.
  static int differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += std::abs(int(a[i]) - int(b[i])) > 2;
    return n;
  }

  // Texels of the square's outermost ring holding anything but the far plane:
  // a read off the square clamps to them, so any drawn there casts a shadow
  // over the ground beyond the square.
  static int drawnOnTheEdge(const std::vector<uint16_t>& texels) {
    int n = 0;
    for (int y = 0; y < kTexels; ++y)
      for (int x = 0; x < kTexels; ++x)
        if (x == 0 || y == 0 || x == kTexels - 1 || y == kTexels - 1)
          n += texels[static_cast<size_t>(y * kTexels + x)] != 0xffff;
    return n;
  }

#if defined(__SANITIZE_ADDRESS__)
  // The display's libraries (D-Bus, Mesa) keep some memory to the end of the process.
  __lsan::ScopedDisabler displayLibrariesKeepTheirs_;
#endif
  sp::testkit::VirtualDisplay display_{64, 64};
  std::unique_ptr<Window> window_;
  std::unique_ptr<ShaderProgram> program_;
  std::unique_ptr<GpuMesh> cube_;
  uint32_t cubeIndices_ = 0;
  GLuint readBack_ = 0;
};

TEST_F(SunShadowsTest, MoversLeaveNoTraceWhereverTheyWentAndHoweverTheyOverlapped) {
  const Vec3 here{0, 0, 0};
  const std::vector<uint16_t> bare = fresh(here, {});
  SunShadows sun;
  const std::vector<std::vector<Bounds>> drives = {
      {car(0, 0), car(1.5f, 0.5f)},  // overlapping
      {car(-10, -5), car(8, -10)},   // both gone elsewhere
      {car(8, 4), car(-10, -4.5f)},  // one in the building's shadow
      {car(8, 4), car(-10, -4.5f)},  // standing still
      {car(39, 0), car(60, 60)},     // one at the square's edge, one off it
      {},
  };
  for (size_t i = 0; i < drives.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    frame(sun, here, drives[i]);
    EXPECT_EQ(sun.stripsDrawn(), i == 0 ? SunShadows::kStrips : 0);
    std::vector<uint16_t> now = depths(sun);
    EXPECT_EQ(differing(now, fresh(here, drives[i])), 0);
    EXPECT_EQ(drawnOnTheEdge(now), 0);
    if (!drives[i].empty()) {
      EXPECT_GT(differing(now, bare), 100) << "no mover was drawn";
    }
  }
}

TEST_F(SunShadowsTest, TheNextSquareTakesOverWithoutTheMoversOfTheOldOne) {
  const Vec3 start{0, 0, 0}, ahead{22, 0, 0}, far{140, 0, 0};
  SunShadows sun;
  Mat4 first = frame(sun, start, {car(0, 0)});
  // Spread over the frames while the cars drive on; the new square takes over
  // the frame after its last strip.
  for (int i = 0; i <= SunShadows::kStrips; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    std::vector<Bounds> movers = {car(2.0f * i, 0), car(2.0f * i + 1, 1)};
    const Mat4& m = frame(sun, ahead, movers);
    EXPECT_EQ(sun.stripsDrawn(), i < SunShadows::kStrips ? 1 : 0);
    EXPECT_EQ(drawnOnTheEdge(depths(sun)), 0);
    if (i < SunShadows::kStrips) {
      EXPECT_TRUE(same(m, first)) << "the old square still read";
      continue;
    }
    EXPECT_FALSE(same(m, first)) << "the next square did not take over";
    EXPECT_EQ(differing(depths(sun), fresh(ahead, movers)), 0);
  }
  std::vector<Bounds> movers = {car(20, 3)};
  frame(sun, ahead, movers);
  EXPECT_EQ(differing(depths(sun), fresh(ahead, movers)), 0);

  // A jump (a retry, a rescue) draws the square round the car at once.
  frame(sun, far, {car(140, 0)});
  EXPECT_EQ(sun.stripsDrawn(), SunShadows::kStrips);
  movers = {car(150, 5)};
  frame(sun, far, movers);
  EXPECT_EQ(differing(depths(sun), fresh(far, movers)), 0);
}

}  // namespace
}  // namespace sp::runtime

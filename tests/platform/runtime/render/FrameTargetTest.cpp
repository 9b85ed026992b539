// The scene read back from the window after resolve(): at full size the
// window shows it pixel for pixel, colours in their places and the right way
// up, whether drawn straight into a window with a depth buffer or copied into
// one without; drawn at half the size it is stretched over the whole window,
// its edges where the scene had them (not half a texel off). The scene has a
// depth buffer wherever it is drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/runtime/render/FrameTarget.h"
#include "platform/runtime/window/Window.h"
#include "tests/support/VirtualDisplay.h"

namespace sp::runtime {
namespace {

using namespace sp::gl;

constexpr int kWidth = 64, kHeight = 48;
using Rgb = std::array<int, 3>;
// Quadrants, as the window shows them: top left, top right, bottom left, bottom right.
constexpr Rgb kTopLeft{255, 0, 0}, kTopRight{0, 255, 0}, kBottomLeft{0, 0, 255},
    kBottomRight{255, 255, 255};

class FrameTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.available()) GTEST_SKIP() << display_.reason();
  }

  void openWindow(bool depthBuffer) {
    window_ = std::make_unique<Window>(WindowOptions{
        .width = kWidth, .height = kHeight, .vsync = false, .depthBuffer = depthBuffer});
    ASSERT_EQ(window_->hasDepthBuffer(), depthBuffer);
  }

  // Paints the four quadrants into the bound target, `width` by `height`.
  static void paintQuadrants(int width, int height) {
    glEnable(GL_SCISSOR_TEST);
    const int w = width / 2, h = height / 2;
    const struct {
      int x, y;
      Rgb colour;
    } quadrants[] = {
        {0, h, kTopLeft}, {w, h, kTopRight}, {0, 0, kBottomLeft}, {w, 0, kBottomRight}};
    for (const auto& q : quadrants) {
      glScissor(q.x, q.y, w, h);
      glClearColor(q.colour[0] / 255.0f, q.colour[1] / 255.0f, q.colour[2] / 255.0f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
  }

  // The game asks for no attachment's make-up, so its GL table leaves the query out.
  static int boundDepthBits(GLenum attachment) {
    static const auto query = reinterpret_cast<PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC>(
        SDL_GL_GetProcAddress("glGetFramebufferAttachmentParameteriv"));
    GLint bits = 0;
    query(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return glGetError() == GL_NO_ERROR ? bits : 0;
  }

  // The window's pixels after the scene drawn at `scale` is resolved into it.
  std::vector<uint8_t> drawAndRead(float scale) {
    FrameTarget target(window_->hasDepthBuffer());
    target.begin(kWidth, kHeight, scale, 0);
    GLint drawn = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawn);
    EXPECT_GE(boundDepthBits(drawn == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT), 16)
        << "the scene has no depth buffer";
    paintQuadrants(target.width(), target.height());
    target.resolve();
    std::vector<uint8_t> pixels(kWidth * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return pixels;
  }

  // Rows counted from the window's top.
  static Rgb at(const std::vector<uint8_t>& pixels, int x, int row) {
    const uint8_t* p = &pixels[((kHeight - 1 - row) * kWidth + x) * 4];
    return {p[0], p[1], p[2]};
  }

  static Rgb quadrantColour(int x, int row) {
    if (row < kHeight / 2) return x < kWidth / 2 ? kTopLeft : kTopRight;
    return x < kWidth / 2 ? kBottomLeft : kBottomRight;
  }

  static Rgb mix(Rgb a, Rgb b, float t) {
    Rgb m;
    for (int c = 0; c < 3; ++c) m[c] = static_cast<int>(a[c] + (b[c] - a[c]) * t + 0.5f);
    return m;
  }

  static void expectNear(Rgb got, Rgb want, int tolerance, const std::string& where) {
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(got[c], want[c], tolerance) << where << ", channel " << c;
  }

#if defined(__SANITIZE_ADDRESS__)
  // The display's libraries (D-Bus, Mesa) keep some memory to the end of the process.
  __lsan::ScopedDisabler displayLibrariesKeepTheirs_;
#endif
  sp::testkit::VirtualDisplay display_{kWidth, kHeight};
  std::unique_ptr<Window> window_;
};

TEST_F(FrameTargetTest, AtFullSizeTheWindowShowsTheScenePixelForPixel) {
  for (bool windowDepth : {true, false}) {
    SCOPED_TRACE(windowDepth ? "drawn into the window" : "copied into the window");
    openWindow(windowDepth);
    std::vector<uint8_t> pixels = drawAndRead(1.0f);
    int wrong = 0;
    for (int row = 0; row < kHeight; ++row)
      for (int x = 0; x < kWidth; ++x) wrong += at(pixels, x, row) != quadrantColour(x, row);
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(FrameTargetTest, AtHalfSizeTheSceneFillsTheWindowWithItsEdgesInPlace) {
  openWindow(false);
  std::vector<uint8_t> pixels = drawAndRead(0.5f);
  // Away from the edges each quadrant keeps its colour, out to the window's own edges.
  for (int row : {0, 5, kHeight / 2 - 3, kHeight / 2 + 2, kHeight - 1})
    for (int x : {0, 7, kWidth / 2 - 3, kWidth / 2 + 2, kWidth - 1})
      expectNear(at(pixels, x, row), quadrantColour(x, row), 2,
                 "x " + std::to_string(x) + ", row " + std::to_string(row));
  // Each scene texel covers two window pixels: filtered, the two pixels either
  // side of an edge take a quarter of the colour across it, the same on both sides.
  const int middleX = kWidth / 2, middleRow = kHeight / 2;
  const int upperRow = middleRow / 2, leftX = middleX / 2;
  expectNear(at(pixels, middleX - 1, upperRow), mix(kTopLeft, kTopRight, 0.25f), 8,
             "left of the edge");
  expectNear(at(pixels, middleX, upperRow), mix(kTopLeft, kTopRight, 0.75f), 8,
             "right of the edge");
  expectNear(at(pixels, leftX, middleRow - 1), mix(kTopLeft, kBottomLeft, 0.25f), 8,
             "above the edge");
  expectNear(at(pixels, leftX, middleRow), mix(kTopLeft, kBottomLeft, 0.75f), 8, "below the edge");
}

}  // namespace
}  // namespace sp::runtime

// Draws a UiDrawList over the frame: textured, tinted quads in window pixels.
//
// Implements:
//   - rounded corners from a distance field in the fragment shader (no
//     extra geometry), anti-aliased by a pixel;
//   - text bitmaps uploaded once per textKey and dropped after they go
//     unused for a few seconds of frames, or at once when they pass a byte
//     budget or were drawn in one frame only (a clock makes a new text every
//     frame, and none comes back);
//   - pictures painted by PicturePainter at a power-of-two size near the
//     quad's (pictureSize), cached by name and size, or painted ahead on
//     another thread and adopted; a name it does not know falls back to a
//     tinted rounded rectangle;
//   - consecutive quads sharing a texture go in one draw call;
//   - a large plain quad (a panel, a card, a dimming overlay) is drawn as a
//     frame as wide as its corners with the distance field, and its inside
//     with a shader that only writes the colour: a software rasteriser spends
//     most of a full-screen panel's cost on the per-pixel corner and texture work
//     (from the second frame: the first one is spared that shader's compile).
// Textures are premultiplied at upload, so scaled edges never grow dark fringes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/render/PaintedPictures.h"
#include "platform/runtime/render/ShaderProgram.h"
#include "platform/runtime/ui/UiDrawList.h"

namespace sp::runtime {

class UiPainter {
 public:
  UiPainter();
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Into the bound framebuffer, a window of that size.
  void draw(const UiDrawList& list, int width, int height);
  // Uploads pictures painted ahead, so their first draw does not paint them.
  void adopt(PaintedPictures pictures);
  // Once, into the bound framebuffer: draws what leaves no pixel with each
  // kind of texture the interface binds and with the flat fill, so that a JIT
  // driver (llvmpipe) compiles that code now (a level loading), not at the
  // first text or panel of its kind mid-drive.
  void warmUp(int width, int height);
  size_t cachedTextures() const { return texts_.size() + pictures_.size(); }
  int lastDrawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    float pixel[2];
    float uv[2];
    float color[4];
    float local[2];
    float shape[3];
  };
  struct Batch {
    GLuint texture;
    bool flat;
    GLint first;
    GLsizei count;
  };
  struct CachedText {
    GLuint texture = 0;
    uint64_t firstFrame = 0, lastFrame = 0;
    size_t bytes = 0;
  };
  // The texture for a quad and whether it is a picture that fell back.
  GLuint textureFor(const UiQuad& q, bool& fallback);
  void dropStaleTexts();
  // Adds the piece [x0, x1] x [y0, y1] of quad q, in window pixels, to the batches.
  void piece(const UiQuad& q, GLuint texture, bool flat, float radius, float x0, float y0, float x1,
             float y1);
  void makeFlat();
  // Draws the batches.
  void submit(int width, int height);

  ShaderProgram program_;
  std::unique_ptr<ShaderProgram> flat_;  // from the second frame
  GLuint vao_ = 0, buffer_ = 0, white_ = 0;
  std::map<uint64_t, CachedText> texts_;
  size_t textBytes_ = 0;                                    // of texts_, as uploaded
  std::map<std::pair<std::string, int>, GLuint> pictures_;  // 0: the name is unknown
  std::vector<GLuint> transient_;  // bitmaps without a key, freed after the frame
  std::vector<Vertex> vertices_;   // this frame's, kept for their capacity
  std::vector<Batch> batches_;
  uint64_t frame_ = 0;
  int drawCalls_ = 0;
  bool warm_ = false;
};

}  // namespace sp::runtime

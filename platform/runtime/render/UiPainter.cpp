#include "platform/runtime/render/UiPainter.h"

#include <algorithm>

#include "platform/runtime/render/PicturePainter.h"
#include "platform/runtime/render/ShaderSources.h"

namespace sp::runtime {
namespace {

using namespace sp::gl;

// A screen shown again within two seconds finds its texts uploaded still (as
// the text bitmaps stay: TextRasterizer::kLifetimeTrims); a speed readout's
// values each drawn for a few frames do not pile up over a drive...
constexpr uint64_t kTextLifetimeFrames = TextRasterizer::kLifetimeTrims;
// ...unless it was drawn in one frame only, as a clock's texts are: none of
// them comes back, and they would fill the budget; once past the budget
// (texts that change every few frames), only the texts of the last frame stay,
// so memory stays flat.
constexpr size_t kTextBudgetBytes = 8u << 20;
// Plain quads of at least this many pixels have their inside filled flat.
constexpr float kFlatFillArea = 128 * 128;

GLuint upload(const Bitmap& b) {
  // Premultiplied, so linear filtering between opaque and clear texels stays clean.
  std::vector<uint8_t> rgba(b.rgba);
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    for (size_t k = 0; k < 3; ++k)
      rgba[i + k] = static_cast<uint8_t>((rgba[i + k] * rgba[i + 3] + 127) / 255);
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, b.width, b.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

UiPainter::UiPainter() : program_("ui", shaders::kUiVertex, shaders::kUiFragment) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const GLint sizes[] = {2, 2, 4, 2, 3};
  const size_t offsets[] = {offsetof(Vertex, pixel), offsetof(Vertex, uv), offsetof(Vertex, color),
                            offsetof(Vertex, local), offsetof(Vertex, shape)};
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, at(offsets[i]));
  }
  glBindVertexArray(0);
  white_ = upload({1, 1, {255, 255, 255, 255}});
}

UiPainter::~UiPainter() {
  for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
  for (auto& [key, t] : pictures_)
    if (t) glDeleteTextures(1, &t);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

GLuint UiPainter::textureFor(const UiQuad& q, bool& fallback) {
  fallback = false;
  if (q.text) {
    if (q.textKey == 0) {
      transient_.push_back(upload(*q.text));
      return transient_.back();
    }
    CachedText& t = texts_[q.textKey];
    if (!t.texture) {
      t.texture = upload(*q.text);
      t.bytes = q.text->rgba.size();
      t.firstFrame = frame_;
      textBytes_ += t.bytes;
    }
    t.lastFrame = frame_;
    return t.texture;
  }
  if (q.picture.empty()) return white_;
  auto key = std::make_pair(q.picture, pictureSize(q.rect));
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    Bitmap b;
    it = pictures_.emplace(key, PicturePainter::paint(q.picture, key.second, b) ? upload(b) : 0)
             .first;
  }
  fallback = it->second == 0;
  return fallback ? white_ : it->second;
}

void UiPainter::adopt(PaintedPictures pictures) {
  for (const PaintedPicture& p : pictures) {
    auto key = std::make_pair(p.name, p.size);
    if (!pictures_.count(key)) pictures_.emplace(key, p.known ? upload(p.bitmap) : 0);
  }
}

void UiPainter::dropStaleTexts() {
  const bool overBudget = textBytes_ > kTextBudgetBytes;
  for (auto it = texts_.begin(); it != texts_.end();)
    if (const CachedText& t = it->second;
        frame_ - t.lastFrame > kTextLifetimeFrames ||
        (t.lastFrame != frame_ && (overBudget || t.firstFrame == t.lastFrame))) {
      glDeleteTextures(1, &it->second.texture);
      textBytes_ -= it->second.bytes;
      it = texts_.erase(it);
    } else {
      ++it;
    }
}

void UiPainter::piece(const UiQuad& q, GLuint texture, bool flat, float radius, float x0, float y0,
                      float x1, float y1) {
  if (x1 <= x0 || y1 <= y0) return;
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().flat != flat)
    batches_.push_back({texture, flat, static_cast<GLint>(vertices_.size()), 0});
  const float hw = q.rect.width * 0.5f, hh = q.rect.height * 0.5f;
  const float corners[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
  for (const auto& c : corners) {
    Vertex v{};
    v.pixel[0] = c[0];
    v.pixel[1] = c[1];
    v.uv[0] = (c[0] - q.rect.x) / q.rect.width;
    v.uv[1] = (c[1] - q.rect.y) / q.rect.height;
    v.color[0] = q.color.r, v.color[1] = q.color.g, v.color[2] = q.color.b, v.color[3] = q.color.a;
    v.local[0] = c[0] - (q.rect.x + hw);
    v.local[1] = c[1] - (q.rect.y + hh);
    v.shape[0] = hw, v.shape[1] = hh, v.shape[2] = radius;
    vertices_.push_back(v);
  }
  batches_.back().count += 6;
}

void UiPainter::makeFlat() {
  if (!flat_)
    flat_ =
        std::make_unique<ShaderProgram>("ui flat", shaders::kUiVertex, shaders::kUiFlatFragment);
}

void UiPainter::warmUp(int width, int height) {
  if (warm_) return;
  warm_ = true;
  makeFlat();
  // A JIT driver builds its texture reads for whether each side of the
  // texture is a power of two: one texture of each kind, and the flat fill.
  std::vector<GLuint> kinds;
  for (auto [w, h] : {std::pair{3, 1}, {1, 3}, {3, 3}})
    kinds.push_back(upload({w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255)}));
  // Clear quads of a pixel: with premultiplied blending they leave the frame as it was.
  UiQuad clear;
  clear.rect = {0, 0, 1, 1};
  clear.color = {0, 0, 0, 0};
  vertices_.clear();
  batches_.clear();
  piece(clear, white_, true, 0, 0, 0, 1, 1);
  for (GLuint t : {white_, kinds[0], kinds[1], kinds[2]}) piece(clear, t, false, 0, 0, 0, 1, 1);
  submit(width, height);
  glDeleteTextures(static_cast<GLsizei>(kinds.size()), kinds.data());
}

void UiPainter::draw(const UiDrawList& list, int width, int height) {
  ++frame_;
  drawCalls_ = 0;
  vertices_.clear();
  batches_.clear();
  // The flat fill spares pixels on every later frame, but on a software
  // renderer compiling it costs more than it spares on one: the first frame
  // (the home screen the player waits for) goes without.
  if (frame_ > 1) makeFlat();
  for (const UiQuad& q : list.quads) {
    if (q.rect.width <= 0 || q.rect.height <= 0 || q.color.a <= 0) continue;
    bool fallback = false;
    GLuint texture = textureFor(q, fallback);
    float hw = q.rect.width * 0.5f, hh = q.rect.height * 0.5f;
    float radius = fallback ? std::max(q.cornerRadius, std::min(hw, hh) * 0.4f) : q.cornerRadius;
    const float x0 = q.rect.x, y0 = q.rect.y, x1 = x0 + q.rect.width, y1 = y0 + q.rect.height;
    // The frame holds the rounded corners and a pixel of anti-aliased edge.
    const float frame = std::min(std::max(radius, 0.0f), std::min(hw, hh)) + 1.5f;
    if (!flat_ || texture != white_ || q.rect.width * q.rect.height < kFlatFillArea ||
        frame >= std::min(hw, hh)) {
      piece(q, texture, false, radius, x0, y0, x1, y1);
      continue;
    }
    piece(q, texture, false, radius, x0, y0, x1, y0 + frame);
    piece(q, texture, false, radius, x0, y1 - frame, x1, y1);
    piece(q, texture, false, radius, x0, y0 + frame, x0 + frame, y1 - frame);
    piece(q, texture, false, radius, x1 - frame, y0 + frame, x1, y1 - frame);
    piece(q, texture, true, radius, x0 + frame, y0 + frame, x1 - frame, y1 - frame);
  }
  submit(width, height);
  for (GLuint t : transient_) glDeleteTextures(1, &t);
  transient_.clear();
  dropStaleTexts();
}

void UiPainter::submit(int width, int height) {
  if (vertices_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  program_.set("uScreen", static_cast<float>(width), static_cast<float>(height));
  program_.set("uTexture", 0);
  if (flat_) {
    flat_->use();
    flat_->set("uScreen", static_cast<float>(width), static_cast<float>(height));
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  const ShaderProgram* current = nullptr;
  for (const Batch& b : batches_) {
    ShaderProgram& wanted = b.flat ? *flat_ : program_;
    if (current != &wanted) {
      wanted.use();
      current = &wanted;
    }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace sp::runtime

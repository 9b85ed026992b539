/*
 * Turns the skid marks and particles of a DrivingEffects into one triangle list and draws it
 * blended over the scene. build() writes the marks first and reports where they end; submit()
 * uploads the list once and splits it at that point, because only the marks need a depth offset.
 * draw() chains the two, while warmUp() hands submit() a made-up list instead. The list is a
 * member, so its memory is reused from frame to frame. submit() ends with blending off and depth
 * writes and culling on, whatever they were before.
 */
#include "platform/runtime/render/EffectPainter.h"

#include <algorithm>
#include <cstddef>

namespace sp::runtime {
namespace {

using namespace sp::gl;

const char* const kVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aLocal;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vLocal;
void main() {
  vColor = aColor;
  vLocal = aLocal;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)GLSL";

// Alpha is full out to 0.35 of the radius and gone at 1, so a quad's corners, at length 1.41, are
// discarded and the square looks round. A mark's local position is 0 throughout, which keeps its
// whole alpha.
const char* const kFragment = R"GLSL(
precision mediump float;
in vec4 vColor;
in vec2 vLocal;
out vec4 fragColor;
void main() {
  // Particles are round puffs that thin out to their edge; marks have no falloff.
  float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, length(vLocal)));
  if (a < 0.004) discard;
  fragColor = vec4(vColor.rgb, a);
}
)GLSL";

constexpr Color kRubber{0.04f, 0.04f, 0.045f, 0.75f};
constexpr Color kSmoke{0.86f, 0.86f, 0.88f, 0.45f};
constexpr Color kDust{0.80f, 0.68f, 0.47f, 0.3f};
constexpr Color kSpark{1.0f, 0.82f, 0.35f, 1.0f};

void push(std::vector<EffectPainter::Vertex>& out, Vec3 p, Color c, float u, float v) {
  out.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {u, v}});
}

}  // namespace

EffectPainter::EffectPainter() : program_("effects", std::string(kVertex), std::string(kFragment)) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, local)));
  glBindVertexArray(0);
}

EffectPainter::~EffectPainter() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void EffectPainter::build(const DrivingEffects& effects, Vec3 right, Vec3 up,
                          std::vector<Vertex>& out, size_t& marks) {
  out.clear();
  for (const SkidMark& m : effects.marks()) {
    float a = DrivingEffects::markAlpha(m);
    if (a <= 0) continue;
    Color c = kRubber;
    c.a *= a;
    const Vec3* q = m.corners;
    for (int k : {0, 1, 2, 0, 2, 3}) push(out, q[k], c, 0, 0);
  }
  // The split between the two draws: it must be taken after the last mark and before the first
  // particle.
  marks = out.size();
  for (const Particle& p : effects.particles()) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    Color c = p.kind == ParticleKind::Smoke  ? kSmoke
              : p.kind == ParticleKind::Dust ? kDust
                                             : kSpark;
    // Half-way through its life dust has t = 0.5, so its alpha is 0.3 * 0.5 = 0.15 and its
    // half-width below is 0.5 * size * 2.25.
    c.a *= 1 - t;
    // Smoke and dust spread as they drift; a spark stays a point of light.
    float half = 0.5f * p.size * (p.kind == ParticleKind::Spark ? 1 : 1 + 2.5f * t);
    Vec3 r = right * half, u = up * half;
    Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                       p.position - r + u};
    const float local[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k : {0, 1, 2, 0, 2, 3}) push(out, corners[k], c, local[k][0], local[k][1]);
  }
}

int EffectPainter::draw(const DrivingEffects& effects, const Mat4& viewProj, Vec3 right, Vec3 up) {
  size_t marks = 0;
  build(effects, right, up, vertices_, marks);
  submit(viewProj, marks);
  return static_cast<int>(vertices_.size() / 3);
}

void EffectPainter::warmUp(const Mat4& viewProj) {
  // A clear mark and a clear puff, each a point: every pixel of them would be discarded.
  vertices_.assign(12, Vertex{});
  // Six of the twelve vertices go to each draw; the next build() clears them.
  submit(viewProj, 6);
}

void EffectPainter::submit(const Mat4& viewProj, size_t marks) {
  if (vertices_.empty()) return;
  glEnable(GL_BLEND);
  // Colour blends by alpha while the target's own alpha stays as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Were depth written, a puff would cut out those drawn later behind it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  program_.use();
  program_.set("uViewProj", viewProj);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  if (marks > 0) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the marks towards the eye in depth, or they would flicker against the road they lie
    // on.
    glPolygonOffset(-2.0f, -4.0f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(marks));
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (vertices_.size() > marks)
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(marks),
                 static_cast<GLsizei>(vertices_.size() - marks));
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace sp::runtime

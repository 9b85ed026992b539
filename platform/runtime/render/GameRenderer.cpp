#include "platform/runtime/render/GameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Render.h"
#include "platform/runtime/render/CityPieces.h"
#include "platform/runtime/render/EffectPainter.h"
#include "platform/runtime/render/FrameTarget.h"
#include "platform/runtime/render/Frustum.h"
#include "platform/runtime/render/GpuMesh.h"
#include "platform/runtime/render/PropPainter.h"
#include "platform/runtime/render/ShaderProgram.h"
#include "platform/runtime/render/ShaderSources.h"
#include "platform/runtime/render/ShadowSquare.h"
#include "platform/runtime/render/SunShadows.h"
#include "platform/runtime/render/UiPainter.h"
#include "platform/runtime/render/WaterReflection.h"
#include "platform/runtime/window/Window.h"

namespace sp::runtime {
namespace {

using namespace sp::gl;

Vec3 unit(Vec3 v) { return v * (1.0f / v.length()); }

constexpr float kNear = 0.3f;
static_assert(ScreenCover::kBands == shaders::kSkyColumns,
              "the sky's columns are the cover's bands");

constexpr float kBlobStrength = 0.6f;
constexpr float kBlobFadeHeight = 6.0f;  // metres above ground where a blob is gone

// Within the draw distance of the eye, measured to the nearest point of the box.
bool inReach(const Bounds& b, Vec3 eye, float distance) {
  float dx = std::max({b.min.x - eye.x, 0.0f, eye.x - b.max.x});
  float dz = std::max({b.min.z - eye.z, 0.0f, eye.z - b.max.z});
  return dx * dx + dz * dz < distance * distance;
}

Bounds transformed(const Bounds& local, const Mat4& m) {
  Bounds out;
  for (int i = 0; i < 8; ++i)
    out.add(m.transformPoint({i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                              i & 4 ? local.max.z : local.min.z}));
  return out;
}

}  // namespace

struct GameRenderer::Item {
  const Mesh* mesh;
  const sp::Renderer* renderer;
  const GameObject* object;
  Pose pose;
  Mat4 model;
};

struct GameRenderer::View {
  Vec3 eye, forward, right, up;
  float tanX = 1, tanY = 1;
  Mat4 viewProj;
  float drawDistance = 0, farZ = 1;
  float detailDistance = 0;    // past it a chunk's buildings are their boxes
  float ledgeDistance = 0;     // past it their floor ledges are left out; within the detail's
  float nearPropDistance = 0;  // within it the props are drawn rounder
  bool covers = false;         // the scene's own view: it keeps what its buildings cover (cover_)
};

GameRenderer::GameRenderer(Window& window)
    : window_(window),
      blob_(std::make_unique<ShaderProgram>("blob", shaders::kBlobVertex, shaders::kBlobFragment)),
      target_(std::make_unique<FrameTarget>(window.hasDepthBuffer())),
      shadow_(std::make_unique<SunShadows>()),
      ui_(std::make_unique<UiPainter>()),
      props_(std::make_unique<PropPainter>()),
      water_(std::make_unique<WaterReflection>()) {
  glGenVertexArrays(1, &emptyVao_);
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &blobVao_);
  glBindVertexArray(blobVao_);
  glGenBuffers(1, &blobBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, blobBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  software_ = QualitySettings::softwareRasteriser(glRendererName());
  setQuality(1);
  check("setup");
}

GameRenderer::~GameRenderer() {
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &blobVao_);
  glDeleteBuffers(1, &blobBuffer_);
}

void GameRenderer::setQuality(int level) {
  quality_ = QualitySettings::forLevel(level);
  flushes_ = SceneFlushes::forLevel(software_, quality_);
  warmUp_ = true;
  if (!meshes_ || meshes_->detail() != quality_.meshDetail) {
    gpuMeshes_.clear();
    meshes_ = std::make_unique<MeshLibrary>(quality_.meshDetail);
  }
}

void GameRenderer::setMap(const CityMap& map) {
  // The old map's buffers go first: llvmpipe holds them in memory too.
  map_.reset();
  map_ = std::make_unique<GpuMesh>(map.mesh);
  chunks_ = map.chunks;
  pieces_.build(map);
  solids_ = map.solids;
  props_->setPlaces(map.props);
  ground_ = map.collision;
  look_ = map.look;
  water_->setMap(map);
  shadow_->forget();
  for (size_t s = 0; s < kMapShades; ++s) {
    auto run = std::find_if(chunks_.begin(), chunks_.end(),
                            [&](const MapChunk& c) { return c.runs[s].baseIndexCount > 0; });
    shadeStarts_[s] = run == chunks_.end() ? std::nullopt : std::optional(run->runs[s].firstIndex);
  }
  warmUp_ = true;
  check("map upload");
}

void GameRenderer::clearMap() {
  map_.reset();
  chunks_.clear();
  pieces_.clear();
  solids_.clear();
  props_->setPlaces({});
  ground_.reset();
  look_ = {};
  water_->clear();
  shadow_->forget();
  shadeStarts_ = {};
  warmUp_ = true;
}

ShaderProgram& GameRenderer::compiled(std::unique_ptr<ShaderProgram>& slot, const char* name,
                                      const std::string& vertex, const std::string& fragment) {
  // Compiling is a good part of the start-up on a software renderer, and a
  // quality level uses only some of the programs: each is made when first drawn with.
  if (!slot) slot = std::make_unique<ShaderProgram>(name, vertex, fragment);
  return *slot;
}

GpuMesh& GameRenderer::gpu(const Mesh& mesh) {
  auto& slot = gpuMeshes_[&mesh];
  if (!slot) slot = std::make_unique<GpuMesh>(mesh);
  return *slot;
}

unsigned GameRenderer::lastGlError() {
  unsigned first = firstError_;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
    if (!first) first = e;
  firstError_ = 0;
  return first;
}

void GameRenderer::check([[maybe_unused]] const char* where) {
#ifndef NDEBUG
  GLenum e = glGetError();
  if (e == GL_NO_ERROR) return;
  if (!firstError_) firstError_ = e;
  std::fprintf(stderr, "skidpad: %s after %s\n", glErrorName(e).c_str(), where);
#endif
}

Pose GameRenderer::worldPose(const GameObject& object) const {
  Pose own{object.position(), object.rotation()};
  if (!hooks_.pose) return own;
  for (const GameObject* a = &object; a; a = a->parent()) {
    Pose moved;
    if (!hooks_.pose(*a, moved)) continue;
    if (a == &object) return moved;
    // Keep the object's offset from the ancestor the physics moves.
    Quat back = a->rotation().inverse();
    Vec3 offset = back * (own.position - a->position());
    return {moved.position + moved.rotation * offset, moved.rotation * (back * own.rotation)};
  }
  return own;
}

void GameRenderer::gather(const Engine& engine, const View& view, std::vector<Item>& items) {
  Frustum frustum(view.viewProj);
  engine.walk([&](GameObject& o) {
    if (o.destroyed() || !o.activeInHierarchy()) return;
    for (const sp::Renderer* r : o.getAll<sp::Renderer>()) {
      if (!r->visible || r->mesh.empty()) continue;
      const Mesh* mesh = meshes_->find(r->mesh);
      if (!mesh) continue;
      Pose pose = worldPose(o);
      Mat4 model = Mat4::transform(pose.position, pose.rotation);
      Bounds world = transformed(mesh->bounds(), model);
      // Blobs lie a little outside a car's box, shadows further: keep near misses.
      if (!inReach(world, view.eye, view.drawDistance)) continue;
      if (!frustum.intersects(world) && quality_.shadowMapSize == 0) continue;
      items.push_back({mesh, r, &o, pose, model});
    }
  });
}

void GameRenderer::drawItem(const Item& item, ShaderProgram& program, bool depthOnly) {
  auto drawMesh = [&](const Mesh& mesh, const Mat4& model, const sp::Renderer* materials) {
    GpuMesh& g = gpu(mesh);
    g.bind();
    program.set("uModel", model);
    for (const MeshPart& part : mesh.parts) {
      if (!depthOnly) {
        MaterialRef m = part.slot >= 0 && materials
                            ? materials->material(static_cast<size_t>(part.slot))
                            : nullptr;
        program.set("uPaint", m ? Color{m->color.r, m->color.g, m->color.b, 1} : Color{0, 0, 0, 0});
        program.set("uPaintKind", m ? static_cast<int>(m->kind) : 0);
      }
      GpuMesh::draw(part.firstIndex, part.indexCount);
      int triangles = static_cast<int>(part.indexCount / 3);
      (depthOnly ? stats_.shadowTriangles : stats_.triangles) += triangles;
      ++stats_.drawCalls;
    }
  };
  drawMesh(*item.mesh, item.model, item.renderer);
  if (item.mesh->wheelMesh.empty()) return;
  const Mesh* wheel = meshes_->find(item.mesh->wheelMesh);
  if (!wheel) return;
  for (size_t i = 0; i < item.mesh->wheels.size(); ++i) {
    const WheelMount& mount = item.mesh->wheels[i];
    WheelPose w = hooks_.wheel ? hooks_.wheel(*item.object, static_cast<int>(i)) : WheelPose{};
    Quat turn = Quat::axisAngle({0, 1, 0}, mount.steers ? w.steerDegrees : 0) *
                Quat::axisAngle({1, 0, 0}, w.spinDegrees);
    drawMesh(*wheel, item.model * Mat4::transform(mount.position, turn), nullptr);
  }
}

void GameRenderer::drawMapChunks(const View& view, const Mat4& viewProj, bool shadowPass,
                                 const std::function<ShaderProgram&(MapShade)>& useShade,
                                 const SceneFlushes* flushes) {
  if (!map_) return;
  Frustum frustum(viewProj);
  PropPainter::placeAsIs();
  int& triangles = shadowPass ? stats_.shadowTriangles : stats_.triangles;
  inView_.clear();
  propChunks_.clear();
  for (const MapChunk& c : chunks_) {
    if (!frustum.intersects(c.bounds) || !inReach(c.bounds, view.eye, view.drawDistance)) continue;
    // Far off, a building's ledges and rooftop kit are under a pixel: its box is enough.
    Vec3 centre = c.bounds.centre();
    float dx = centre.x - view.eye.x, dz = centre.z - view.eye.z;
    inView_.push_back({&c, inReach(c.bounds, view.eye, view.detailDistance),
                       inReach(c.bounds, view.eye, view.ledgeDistance), dx * dx + dz * dz});
    propChunks_.push_back(&c);
    if (!shadowPass) ++stats_.chunks;
  }
  const bool covering = view.covers && !shadowPass;
  if (covering)
    for (const ChunkInView& v : inView_)
      for (uint32_t i = v.chunk->firstSolid; i < v.chunk->firstSolid + v.chunk->solidCount; ++i)
        if (frustum.intersects(solids_[i].bounds())) cover_.add(solids_[i]);
  // Nearest first: the depth test then spares the pixels of what stands behind.
  std::sort(inView_.begin(), inView_.end(),
            [](const ChunkInView& a, const ChunkInView& b) { return a.distance < b.distance; });
  for (int s = 0; s < kMapShades; ++s) {
    auto shade = static_cast<MapShade>(s);
    if (shadowPass && !castsShadows(shade)) continue;
    bool inUse = false;
    // Neighbouring chunks sit next to each other in a shade's index list: merge their runs.
    uint32_t runStart = 0, runCount = 0;
    auto flush = [&] {
      if (!runCount) return;
      if (!inUse) {
        useShade(shade);
        map_->bind();
        inUse = true;
      }
      GpuMesh::draw(runStart, runCount);
      triangles += static_cast<int>(runCount / 3);
      ++stats_.drawCalls;
      runCount = 0;
    };
    auto add = [&](uint32_t first, uint32_t count) {
      if (count == 0) return;
      if (runCount && runStart + runCount == first) {
        runCount += count;
      } else {
        flush();
        runStart = first;
        runCount = count;
      }
    };
    for (const ChunkInView& v : inView_) {
      const ShadeRun& run = v.chunk->runs[static_cast<size_t>(s)];
      // Lit at the vertices, the facades paint their floor ledges: long thin
      // bands over the whole street, and dear in a software rasteriser. Their
      // shadows are a texel or two of the sun's map: they cast none.
      uint32_t near =
          v.near
              ? run.detailIndexCount +
                    (quality_.vertexLighting || shadowPass || !v.ledges ? 0 : run.ledgeIndexCount)
              : 0;
      if (covering && ShadePieces::weighs(shade)) {
        stats_.hiddenTriangles +=
            pieces_.shown(static_cast<size_t>(v.chunk - chunks_.data()), shade, cover_, add);
        add(run.firstIndex + run.baseIndexCount, near);
      } else {
        add(run.firstIndex, run.baseIndexCount + near);
      }
    }
    flush();
    if (flushes) flushes->afterShade(shade);
    if (warmUp_ && !inUse && shadeStarts_[static_cast<size_t>(s)]) {
      // A triangle of the shade, every corner moved to one point: it leaves no pixel.
      ShaderProgram& program = useShade(shade);
      Mat4 point = Mat4::identity();
      for (int i = 0; i < 3; ++i) point.at(i, i) = 0;
      program.set("uModel", point);
      map_->bind();
      GpuMesh::draw(*shadeStarts_[static_cast<size_t>(s)], 3);
      program.set("uModel", Mat4::identity());
      ++stats_.drawCalls;
    }
  }
  useShade(MapShade::Plain);
  PropPainter::Drawn props =
      props_->draw(propChunks_, frustum, view.eye, {view.drawDistance, view.nearPropDistance},
                   shadowPass, covering ? &cover_ : nullptr);
  if (warmUp_ && props.drawCalls == 0) {
    props_->warmUp();
    ++stats_.drawCalls;
  }
  triangles += props.triangles;
  stats_.drawCalls += props.drawCalls;
  if (!shadowPass) stats_.props += props.props;
  if (!shadowPass) stats_.hiddenTriangles += props.hiddenTriangles;
}

void GameRenderer::drawShadows(const std::vector<Item>& items, const View& view,
                               Mat4& lightViewProj) {
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  ShaderProgram& depth = compiled(depth_, "depth", shaders::kDepthVertex, shaders::kDepthFragment);
  depth.use();
  float range = quality_.shadowRange;
  View wide = view;
  wide.drawDistance = view.drawDistance + 2 * range;
  wide.nearPropDistance = 0;  // a rounder prop's shadow is the same few pixels
  SunShadows::Casters casters;
  casters.map = [&](const Mat4& m) {
    depth.set("uViewProj", m);
    depth.set("uModel", Mat4::identity());
    drawMapChunks(wide, m, true, [&](MapShade) -> ShaderProgram& { return depth; });
  };
  // A car's wheels stand out of its body's box.
  constexpr float kWheelRoom = 0.6f;
  for (const Item& item : items) {
    Bounds b = transformed(item.mesh->bounds(), item.model);
    b.add(b.min - Vec3{kWheelRoom, kWheelRoom, kWheelRoom});
    b.add(b.max + Vec3{kWheelRoom, kWheelRoom, kWheelRoom});
    casters.movers.push_back(b);
  }
  casters.drawMover = [&](size_t i, const Mat4& m) {
    depth.set("uViewProj", m);
    drawItem(items[i], depth, true);
  };
  // Shadows reach further ahead of the car than behind it.
  Vec3 ahead = Vec3{view.forward.x, 0, view.forward.z};
  ahead = ahead.length() > 1e-3f ? unit(ahead) : Vec3{};
  float lead = ShadowSquare(range, quality_.shadowMapSize).lead();
  lightViewProj = shadow_->update(quality_.shadowMapSize, range, quality_.smoothShadows,
                                  look_.sunDir, view.eye + ahead * lead, casters);
  stats_.shadowStrips = shadow_->stripsDrawn();
  glDisable(GL_POLYGON_OFFSET_FILL);
  check("shadow pass");
}

ShaderProgram& GameRenderer::mapProgram(MapShade shade) {
  if (quality_.vertexLighting) return vertexLitProgram(shade, quality_.shadowMapSize > 0);
  auto& slot = mapWorld_[static_cast<size_t>(shade)];
  if (!slot)
    slot =
        std::make_unique<ShaderProgram>("map", shaders::kWorldVertex, shaders::mapFragment(shade));
  return *slot;
}

ShaderProgram& GameRenderer::objectProgram() {
  if (quality_.vertexLighting) return vertexLitObjectProgram(quality_.shadowMapSize > 0);
  return compiled(objectWorld_, "objects", shaders::kWorldVertex, shaders::kObjectFragment);
}

ShaderProgram& GameRenderer::vertexLitProgram(MapShade shade, bool shadowed) {
  // Lit at the vertices, the ground's kinds differ only in their colours,
  // and all of them are flat faces of one colour each.
  if (shade == MapShade::Pavement || shade == MapShade::Grass) shade = MapShade::Asphalt;
  auto& slot = (shadowed ? shadowedVertexLit_ : vertexLit_)[static_cast<size_t>(shade)];
  if (!slot)
    slot = std::make_unique<ShaderProgram>(
        shadowed ? "vertex-lit world with shadows" : "vertex-lit world",
        shaders::vertexLitVertex(shadowed, shade), shaders::vertexLitFragment(shadowed, shade));
  return *slot;
}

ShaderProgram& GameRenderer::vertexLitObjectProgram(bool shadowed) {
  auto& slot = vertexLitObjects_[shadowed ? 1 : 0];
  if (!slot)
    slot = std::make_unique<ShaderProgram>(
        shadowed ? "vertex-lit objects with shadows" : "vertex-lit objects",
        shaders::vertexLitVertex(shadowed, MapShade::Plain, true),
        shaders::vertexLitFragment(shadowed, MapShade::Plain, true));
  return *slot;
}

void GameRenderer::setSkyLook(ShaderProgram& program) const {
  program.set("uSunDir", look_.sunDir);
  program.set("uSunColor", look_.sunColor);
  program.set("uZenith", look_.zenith);
  program.set("uHorizon", look_.horizon);
  program.set("uGround", look_.ground);
}

void GameRenderer::useWorldProgram(ShaderProgram& w, const View& view, const Mat4& lightViewProj) {
  w.use();
  w.set("uViewProj", view.viewProj);
  w.set("uShadowViewProj", lightViewProj);
  w.set("uCamera", view.eye);
  setSkyLook(w);
  w.set("uFogColor", look_.horizon * 0.97f);
  // exp(-(d k)^2) is 2% at the fog distance.
  w.set("uFogDensity", 1.98f * look_.haze / quality_.fogDistance);
  w.set("uTime", static_cast<float>(time_));
  w.set("uWaterReflects", water_->ready() ? 1 : 0);
  w.set("uReflection", 1);
  // The mirror's pass comes before the scene's target is first sized.
  w.set("uSceneTexel", 1.0f / static_cast<float>(std::max(target_->width(), 1)),
        1.0f / static_cast<float>(std::max(target_->height(), 1)));
  w.set("uShadowTaps", quality_.shadowMapSize == 0 ? 0 : quality_.level >= 3 ? 2 : 1);
  w.set("uShadowTexel", 1.0f / static_cast<float>(std::max(shadow_->size(), 1)));
  w.set("uShadowMap", 0);
  w.set("uModel", Mat4::identity());
  w.set("uPaint", Color{0, 0, 0, 0});
  w.set("uPaintKind", 0);
  const Color& stone = CityPieces::kLedgeStone;
  w.set("uLedgeStone", Vec3{stone.r, stone.g, stone.b});
  w.set("uViewDir", view.forward);
}

void GameRenderer::drawWorld(const std::vector<Item>& items, const View& view,
                             const Mat4& lightViewProj, bool mirrored) {
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, mirrored ? 0 : water_->texture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadow_->texture());
  // The mirror is seen small and rippled: light at the vertices is enough there.
  auto program = [&](MapShade shade) -> ShaderProgram& {
    return mirrored ? vertexLitProgram(shade, false) : mapProgram(shade);
  };
  // The objects first: the car under the chase camera hides a good part of the road.
  ShaderProgram& w = mirrored ? vertexLitObjectProgram(false) : objectProgram();
  useWorldProgram(w, view, lightViewProj);
  Frustum frustum(view.viewProj);
  for (const Item& item : items) {
    if (!frustum.intersects(transformed(item.mesh->bounds(), item.model))) continue;
    drawItem(item, w, false);
    ++stats_.objects;
  }
  drawMapChunks(
      view, view.viewProj, false,
      [&](MapShade shade) -> ShaderProgram& {
        ShaderProgram& p = program(shade);
        useWorldProgram(p, view, lightViewProj);
        return p;
      },
      mirrored ? nullptr : &flushes_);
  check("world pass");
}

void GameRenderer::drawReflection(const std::vector<Item>& items, const View& view) {
  std::optional<MirrorView> m = water_->begin(
      {view.eye, view.forward, view.right, view.up, view.tanX, view.tanY, view.farZ, view.viewProj},
      window_.width(), window_.height(), quality_.reflectionScale, warmUp_);
  if (!m) return;
  RenderStats scene = stats_;
  View mirrored = view;
  mirrored.eye = m->eye;
  mirrored.forward = m->forward;
  mirrored.right = m->right;
  mirrored.up = m->up;
  mirrored.viewProj = m->viewProj;
  mirrored.detailDistance = 0;  // the ripple hides ledges and rooftop kit
  mirrored.ledgeDistance = 0;
  mirrored.nearPropDistance = 0;
  mirrored.covers = false;
  glFrontFace(GL_CCW);  // a mirror turns every triangle over
  drawWorld(items, mirrored, {}, true);
  glFrontFace(GL_CW);
  drawSky(mirrored, true);
  water_->end();
  check("water's mirror");
  // The scene's own counts stay the scene's.
  scene.reflectionTriangles = stats_.triangles - scene.triangles;
  scene.drawCalls = stats_.drawCalls;
  stats_ = scene;
}

float GameRenderer::skyBottom(const View& view) const {
  // Below the row where the ground at the draw distance lies, the ground
  // covers every pixel, and a software rasteriser still fills each one the
  // sky would lie behind: the sky is drawn from that row up. How far a ray
  // dips at a point of the screen, for the lowest ground the maps have:
  constexpr float kLowestGround = -2;
  float dip = std::max(view.eye.y - kLowestGround, 0.5f) / view.drawDistance;
  auto shows = [&](float y) {
    for (float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
      Vec3 d = view.forward + view.right * (x * view.tanX) + view.up * (y * view.tanY);
      if (d.y > -dip * std::hypot(d.x, d.z)) return true;
    }
    return false;
  };
  if (shows(-1)) return -1;
  if (!shows(1)) return 1;
  float lo = -1, hi = 1;  // the sky does not show at lo, does at hi
  for (int i = 0; i < 12; ++i) {
    float mid = (lo + hi) * 0.5f;
    (shows(mid) ? hi : lo) = mid;
  }
  // A few pixels' room for the steps between the search's rows.
  return std::max(lo - 8.0f / static_cast<float>(std::max(window_.height(), 1)), -1.0f);
}

void GameRenderer::drawSky(const View& view, bool mirrored) {
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  ShaderProgram& s = quality_.clouds
                         ? compiled(cloudedSky_, "clouded sky", shaders::kSkyGridVertex,
                                    shaders::kCloudedSkyFragment)
                         : compiled(sky_, "sky", shaders::kSkyLitVertex, shaders::kSkyLitFragment);
  s.use();
  setSkyLook(s);
  s.set("uRight", view.right);
  s.set("uUp", view.up);
  s.set("uForward", view.forward);
  s.set("uTanHalf", view.tanX, view.tanY);
  s.set("uTime", static_cast<float>(time_));
  float bottom = mirrored ? -1.0f : skyBottom(view);
  std::array<float, ScreenCover::kBands> columns;
  for (int b = 0; b < ScreenCover::kBands; ++b)
    columns[static_cast<size_t>(b)] = mirrored ? bottom : cover_.coveredUpTo(b, bottom);
  s.set("uBottom", bottom);
  s.set("uColumnBottom", columns);
  glBindVertexArray(emptyVao_);
  // The band faces whichever way the pass winds its front faces.
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, shaders::kSkyGridVertices);
  glEnable(GL_CULL_FACE);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  check("sky");
}

void GameRenderer::drawBlobs(const std::vector<Item>& items, const View& view) {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -4.0f);
  glDisable(GL_CULL_FACE);
  ShaderProgram& b = *blob_;
  b.use();
  b.set("uViewProj", view.viewProj);
  glBindVertexArray(blobVao_);
  // With a shadow map the sun already casts one; the blob stays as contact darkening.
  float strength = quality_.shadowMapSize ? kBlobStrength * 0.6f : kBlobStrength;
  for (const Item& item : items) {
    if (!item.mesh->blobShadow) continue;
    Vec3 p = item.pose.position;
    float ground =
        (ground_ ? ground_->heightBelow(p.x, p.z, p.y + 0.5f) : std::nullopt).value_or(0.0f);
    float fade = 1.0f - std::clamp((p.y - ground) / kBlobFadeHeight, 0.0f, 1.0f);
    if (fade <= 0) continue;
    Bounds local = item.mesh->bounds();
    Vec3 forward = item.pose.rotation * Vec3{0, 0, 1};
    Vec3 flat = Vec3{forward.x, 0, forward.z};
    flat = flat.length() > 1e-3f ? unit(flat) : Vec3{0, 0, 1};
    Vec3 side{flat.z, 0, -flat.x};
    float hx = local.size().x * 0.5f + 0.25f, hz = local.size().z * 0.5f + 0.3f;
    Vec3 middle = item.pose.rotation * local.centre();
    b.set("uCentre", Vec3{p.x + middle.x, ground + 0.02f, p.z + middle.z});
    b.set("uAxisX", side * hx);
    b.set("uAxisZ", flat * hz);
    b.set("uAspect", hx / std::min(hx, hz), hz / std::min(hx, hz));
    b.set("uStrength", strength * fade);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats_.drawCalls;
  }
  glEnable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  check("blob shadows");
}

void GameRenderer::drawScene(const Engine& engine) {
  stats_ = {};
  PropPainter::placeAsIs();
  float seconds = engine.time().unscaledDeltaTime;
  time_ += seconds;
  if (GameObject* car = engine.Find("PlayerCar")) {
    Pose p = worldPose(*car);
    camera_.follow(p.position, p.rotation, seconds);
  } else if (const Camera* fixed = engine.FindObjectOfType<Camera>()) {
    Pose p = worldPose(fixed->gameObject());
    camera_.place({p.position, p.position + p.rotation * Vec3{0, 0, 1}, fixed->fieldOfView});
  }

  int ww = window_.width(), wh = window_.height();
  float scale = quality_.msaaSamples > 0 ? 1.0f : quality_.renderScale;
  const CameraView& cam = camera_.view();
  View view;
  view.eye = cam.eye;
  view.forward = unit(cam.target - cam.eye);
  view.right = cross(Vec3{0, 1, 0}, view.forward);
  view.right = view.right.length() > 1e-4f ? unit(view.right) : Vec3{1, 0, 0};
  view.up = cross(view.forward, view.right);
  float aspect = static_cast<float>(ww) / static_cast<float>(std::max(wh, 1));
  view.tanY = std::tan(cam.fovY * 3.14159265f / 360.0f);
  view.tanX = view.tanY * aspect;
  view.drawDistance = quality_.drawDistance;
  view.farZ = quality_.drawDistance + 60;
  view.detailDistance = quality_.detailDistance;
  view.ledgeDistance = quality_.ledgeDistance;
  view.nearPropDistance = quality_.nearPropDistance;
  view.covers = true;
  view.viewProj =
      Mat4::perspective(cam.fovY, aspect, kNear, view.farZ) * Mat4::lookAt(cam.eye, cam.target);

  std::vector<Item> items;
  gather(engine, view, items);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  Mat4 lightViewProj;
  if (quality_.shadowMapSize > 0) drawShadows(items, view, lightViewProj);
  drawReflection(items, view);
  target_->begin(ww, wh, scale, quality_.msaaSamples);
  // The horizon's colour stands for the sky wherever the sky's band leaves off.
  glClearColor(look_.horizon.x, look_.horizon.y, look_.horizon.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  cover_.begin(view.viewProj, view.eye, kNear, target_->height());
  drawWorld(items, view, lightViewProj, false);
  drawSky(view);
  drawBlobs(items, view);
  if (effects_) {
    if (!effectPainter_) effectPainter_ = std::make_unique<EffectPainter>();
    if (warmUp_ && map_) effectPainter_->warmUp(view.viewProj);
    stats_.effectTriangles = effectPainter_->draw(*effects_, view.viewProj, view.right, view.up);
    check("effects");
  }
  target_->resolve();
  check("resolve");
  // To the driver now rather than at the swap: a software rasteriser draws the
  // scene while the interface is built.
  glFlush();
  warmUp_ = false;
}

void GameRenderer::adoptPictures(PaintedPictures pictures) { ui_->adopt(std::move(pictures)); }

void GameRenderer::drawUi(const UiDrawList& list) {
  if (map_) ui_->warmUp(window_.width(), window_.height());
  ui_->draw(list, window_.width(), window_.height());
  stats_.drawCalls += ui_->lastDrawCalls();
  check("interface");
  // A software rasteriser would draw the frame in the swap, after the frame
  // pacer's wait: the wait then held only the game's part of the frame, and
  // each swap came as late as its drawing took. Drawn first, the wait holds
  // the whole frame and the swap only shows it, evenly spaced. (A GPU draws
  // the frame while the game goes on; waiting for it there would cost.)
  if (software_) glFinish();
}

}  // namespace sp::runtime
